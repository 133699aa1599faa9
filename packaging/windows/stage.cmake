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

# The DejaVu Sans faces the windows and the report use (fonts.cmake), with
# their licence.
string(REPLACE "|" ";" FONT_FACES "${FONT_FACES}")
foreach(face IN LISTS FONT_FACES)
  file(COPY ${FONTS}/${face}.ttf DESTINATION ${STAGE}/fonts)
endforeach()
file(COPY_FILE ${FONTS_LICENCE} ${STAGE}/fonts/LICENCE-DejaVu.txt)
file(COPY ${ICONS}/cz.mechcalc.cogcalc.ico ${ICONS}/cz.mechcalc.dircos.ico
     DESTINATION ${STAGE}/icons)

# Without their symbols the programs and DLLs are a fraction of the size.
# strip writes the PE time stamp anew; from SOURCE_DATE_EPOCH it is the same
# at every build.
file(GLOB_RECURSE binaries ${STAGE}/*.exe ${STAGE}/*.dll)
foreach(binary IN LISTS binaries)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH}
                          ${STRIP} --strip-unneeded ${binary} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip failed on ${binary}")
  endif()
endforeach()

# Every staged file dated SOURCE_DATE_EPOCH: the zip and the installer keep
# the dates, and two builds must give the same bytes.
file(GLOB_RECURSE staged RELATIVE ${STAGE} ${STAGE}/*)
list(SORT staged)
foreach(path IN LISTS staged)
  execute_process(COMMAND touch -h -d @${EPOCH} ${STAGE}/${path} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "touch failed on ${path}")
  endif()
endforeach()

# What the installer puts in, and the uninstaller removes: exactly the staged
# files, in one sorted order (not the order the disk lists them in), then,
# for the uninstaller, their folders, deepest first. The zip takes the same
# list.
get_filename_component(stage_name ${STAGE} NAME)
set(install_nsh "")
set(zip_list "")
set(nsh "")
set(folders "")
set(out_path "")
set(size 0)
foreach(path IN LISTS staged)
  file(SIZE ${STAGE}/${path} file_size)
  math(EXPR size "${size} + ${file_size}")
  string(REPLACE "/" "\\" windows_path "${path}")
  get_filename_component(folder "${path}" DIRECTORY)
  string(REPLACE "/" "\\" folder "${folder}")
  if(NOT folder STREQUAL out_path OR install_nsh STREQUAL "")
    if(folder STREQUAL "")
      string(APPEND install_nsh "  SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install_nsh "  SetOutPath \"$INSTDIR\\${folder}\"\n")
    endif()
    set(out_path "${folder}")
  endif()
  string(APPEND install_nsh "  File \"${STAGE}/${path}\"\n")
  string(APPEND zip_list "${stage_name}/${path}\n")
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
file(WRITE ${stage_parent}/install_files.nsh "${install_nsh}")
# For the list of installed applications, in KiB.
math(EXPR size_kib "(${size} + 1023) / 1024")
file(WRITE ${stage_parent}/package_size.nsh "!define INSTALLED_SIZE_KIB ${size_kib}\n")
file(WRITE ${stage_parent}/uninstall_files.nsh "${nsh}")
file(WRITE ${stage_parent}/zip_files.txt "${zip_list}")
