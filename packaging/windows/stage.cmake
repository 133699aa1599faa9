# Stages the files of the Windows packages into STAGE (see CMakeLists.txt).
string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
string(REPLACE "|" ";" RUNTIME_DLLS "${RUNTIME_DLLS}")
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})

foreach(program IN LISTS PROGRAMS)
  file(COPY ${program} DESTINATION ${STAGE})
endforeach()
foreach(dll Qt6Core Qt6Gui Qt6Widgets)
  file(COPY ${QT_PREFIX}/bin/${dll}.dll DESTINATION ${STAGE})
endforeach()
file(COPY ${RUNTIME_DLLS} DESTINATION ${STAGE})

# The plugins the programs load: the Windows platform and style. PNG, the
# one image format they read, is built into Qt Gui.
file(COPY ${QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION ${STAGE}/plugins/platforms)
file(COPY ${QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll DESTINATION ${STAGE}/plugins/styles)
file(WRITE ${STAGE}/qt.conf "[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n")

# Qt's own texts in Czech: qtbase_cs.qm is all the programs use.
file(COPY ${QT_TRANSLATIONS}/qtbase_cs.qm DESTINATION ${STAGE}/translations)

file(COPY ${SOURCE}/examples/vstup.dat ${SOURCE}/examples/zaveseni.txt
     DESTINATION ${STAGE}/examples)
file(COPY ${SOURCE}/packaging/windows/ČTIMNE.txt DESTINATION ${STAGE})
file(COPY ${ICONS}/cz.mechcalc.cogcalc.ico ${ICONS}/cz.mechcalc.dircos.ico
     DESTINATION ${STAGE}/icons)

# Without their symbols the programs and DLLs are a fraction of the size.
file(GLOB_RECURSE binaries ${STAGE}/*.exe ${STAGE}/*.dll)
foreach(binary IN LISTS binaries)
  execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip failed on ${binary}")
  endif()
endforeach()

# What the uninstaller removes: exactly the staged files, then their folders,
# deepest first.
file(GLOB_RECURSE staged RELATIVE ${STAGE} ${STAGE}/*)
list(SORT staged)
set(nsh "")
set(folders "")
foreach(path IN LISTS staged)
  string(REPLACE "/" "\\" windows_path "${path}")
  string(APPEND nsh "  Delete \"$INSTDIR\\${windows_path}\"\n")
  get_filename_component(folder ${path} DIRECTORY)
  while(folder)
    list(APPEND folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND nsh "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
get_filename_component(stage_parent ${STAGE} DIRECTORY)
file(WRITE ${stage_parent}/uninstall_files.nsh "${nsh}")
