# The tests of the Windows build, run under Wine. The Qt-free programs and,
# with a Qt for Windows, the offscreen window tests are the Linux ones;
# what tests the POSIX side of the platform code stays on Linux, and the
# Windows side has its own tests here.
set(mechcalc_posix_only_tests)

add_subdirectory(common)
add_subdirectory(cogcalc/core)
add_subdirectory(cogcalc/analysis)
add_subdirectory(cogcalc/view)
add_subdirectory(cogcalc/cli)
add_subdirectory(dircos/core)
add_subdirectory(examples)
add_subdirectory(platform)
if(MECHCALC_WITH_QT)
    add_subdirectory(common/gui)
    add_subdirectory(cogcalc/ui)
    add_subdirectory(dircos/ui)
endif()
add_subdirectory(windows)
