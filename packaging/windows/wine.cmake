# The Windows programs run under Wine on the build machine: the tests through
# CTest (CMAKE_CROSSCOMPILING_EMULATOR) and the scripts through the same
# wine-run in the build folder. The Wine prefix lives in the build folder.
set(MECHCALC_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)

# Wine would offer the Windows programs every font of the build machine
# (through fontconfig), DejaVu among them, which no Windows PC has. Its
# programs see a fontconfig without a single folder: Wine's own fonts and
# the ones a program brings are all there is.
set(MECHCALC_WINE_FONTCONFIG ${CMAKE_BINARY_DIR}/wine-fontconfig.conf)
file(WRITE ${MECHCALC_WINE_FONTCONFIG} "<?xml version=\"1.0\"?>
<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">
<fontconfig>
  <cachedir>${CMAKE_BINARY_DIR}/wine-fontconfig-cache</cachedir>
</fontconfig>
")

# The MinGW runtime DLLs: the compiler's own and winpthread.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE mechcalc_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE mechcalc_winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(mechcalc_compiler_dlls ${mechcalc_libstdcxx} DIRECTORY)
get_filename_component(mechcalc_winpthread ${mechcalc_winpthread} REALPATH)
get_filename_component(mechcalc_pthread_dlls ${mechcalc_winpthread} DIRECTORY)
set(MECHCALC_RUNTIME_DLLS
    ${mechcalc_compiler_dlls}/libstdc++-6.dll
    ${mechcalc_compiler_dlls}/libgcc_s_seh-1.dll
    ${mechcalc_winpthread})
foreach(dll IN LISTS MECHCALC_RUNTIME_DLLS)
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "The MinGW runtime DLL ${dll} is missing")
  endif()
endforeach()

set(mechcalc_wine_dirs "Z:${mechcalc_compiler_dlls}" "Z:${mechcalc_pthread_dlls}")
if(MECHCALC_WITH_QT)
  get_target_property(mechcalc_qtcore Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(mechcalc_qt_bin ${mechcalc_qtcore} DIRECTORY)
  list(PREPEND mechcalc_wine_dirs "Z:${mechcalc_qt_bin}")
endif()
list(JOIN mechcalc_wine_dirs ";" MECHCALC_WINEPATH)

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)

# A program of the build as one command for the test scripts that start it
# themselves: launch/<target> runs it through wine-run.
function(mechcalc_wine_launcher target)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/launch/${target}
       CONTENT "#!/usr/bin/env bash\nexec ${CMAKE_BINARY_DIR}/wine-run $<TARGET_FILE:${target}> \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
endfunction()
set(MECHCALC_CLI_COMMAND ${CMAKE_BINARY_DIR}/launch/cogcalc-cli)
