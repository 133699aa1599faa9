# The third-party code of the Windows build, from Debian's packages of the
# build machine, without its Linux headers or libraries:
# - Eigen, Boost.Math and nlohmann-json are header-only; they are seen through
#   a folder that holds only them.
# - GoogleTest is built from its source in /usr/src/googletest with the cross
#   compiler.
# find_package() of each finds the targets defined here (through CMake's
# package redirects), so the project's own CMake files stay as they are.
set(MECHCALC_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${MECHCALC_THIRD_PARTY_INCLUDE})
foreach(entry "Eigen=/usr/include/eigen3/Eigen" "unsupported=/usr/include/eigen3/unsupported"
              "boost=/usr/include/boost" "nlohmann=/usr/include/nlohmann")
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 source)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing (scripts/install-deps.sh installs it)")
  endif()
  file(CREATE_LINK ${source} ${MECHCALC_THIRD_PARTY_INCLUDE}/${name} SYMBOLIC)
endforeach()

function(mechcalc_header_only target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${MECHCALC_THIRD_PARTY_INCLUDE}
    INTERFACE_INCLUDE_DIRECTORIES ${MECHCALC_THIRD_PARTY_INCLUDE})
endfunction()
mechcalc_header_only(Eigen3::Eigen)
mechcalc_header_only(Boost::headers)
mechcalc_header_only(nlohmann_json::nlohmann_json)

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)
# Its own warnings are not ours.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)

foreach(package Eigen3 Boost nlohmann_json GTest)
  string(TOLOWER ${package} lower)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${lower}-config.cmake
       "set(${package}_FOUND TRUE)\n")
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${lower}-config-version.cmake
       "set(PACKAGE_VERSION_COMPATIBLE TRUE)\nset(PACKAGE_VERSION_EXACT FALSE)\n")
endforeach()
