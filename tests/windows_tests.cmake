# The tests of the Windows build, run under Wine. The Qt-free programs and,
# with a Qt for Windows, the offscreen window tests are the Linux ones;
# what tests the POSIX side of the platform code stays on Linux, and the
# Windows side has its own tests here.
set(mechcalc_posix_only_tests
    # FIFOs, owners and permission bits, /proc: the POSIX file platform
    test_text_file
    test_coordinate_reader
    test_results_log
    # /dev/null, names holding a line feed, descriptors opened in text mode;
    # the command line on Windows is compared with Linux in tests/windows
    test_cogcalc_cli
    # fork and exec, kill -9 in a child
    test_cogcalc_cli_process
    test_file_writer_faults
    # FIFOs and links as settings files; the settings of Windows are in the registry
    test_window_settings
    test_form3_settings
    # a FUSE file system
    test_stalled_file_system
    # the SVG icon itself, drawn by Qt SVG (Windows has the PNG of it)
    test_desktop_identity
    # what the X platform plugin says when no display can be reached
    test_start_up_messages
)
# The window tests that copy and paste, which under Wine take turns with the
# one clipboard of the session (a copy fails while another program holds it).
set(mechcalc_wine_clipboard_tests
    test_copyable_label
    test_block_paste
    test_form1
    test_form3
)

add_subdirectory(common)
add_subdirectory(cogcalc/core)
add_subdirectory(cogcalc/analysis)
add_subdirectory(cogcalc/view)
add_subdirectory(cogcalc/cli)
add_subdirectory(dircos/core)
add_subdirectory(examples)
add_subdirectory(platform)
if(MECHCALC_WITH_QT)
    # A stand-in for the Qt SVG that the Windows Qt lacks, so that the
    # POSIX-only test above stays defined; it is never built.
    add_library(Qt6::Svg INTERFACE IMPORTED)
    add_subdirectory(common/gui)
    add_subdirectory(cogcalc/ui)
    add_subdirectory(dircos/ui)
endif()
mechcalc_wine_launcher(cogcalc-cli)
add_subdirectory(windows)
