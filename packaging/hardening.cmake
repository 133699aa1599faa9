# Debian's hardening flags for the package build (the "package" preset):
# what dpkg-buildflags gives with hardening=+all (stack protector, fortified
# functions, format checks, full RELRO with immediate binding; PIE is the
# compiler's default). The fixed arithmetic flags of the top level stay, and
# come after nothing that could undo them: none of these touch floating point.
find_program(MECHCALC_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${MECHCALC_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags_${kind} UNIX_COMMAND "${flags}")
endforeach()
add_compile_options(${flags_CPPFLAGS} ${flags_CXXFLAGS})
add_link_options(${flags_LDFLAGS})
message(STATUS "Debian hardening: ${flags_CPPFLAGS} ${flags_CXXFLAGS} ${flags_LDFLAGS}")
