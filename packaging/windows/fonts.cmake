# The fonts the Windows programs bring (common/gui/bundled_fonts.h): the
# DejaVu faces of Debian's fonts-dejavu-core and fonts-dejavu-extra that the
# windows (Sans Condensed) and the PDF report (Sans) use, regular and bold
# (nothing is set in italics), in a folder fonts\ beside the program. Each
# face is read at every start, so only these. The packages copy them (stage.cmake); in the
# build tree every window program and window test finds them through a link
# fonts -> build-windows/fonts, since the tests' Wine prefix has no DejaVu.
set(MECHCALC_DEJAVU_FOLDER /usr/share/fonts/truetype/dejavu)
set(MECHCALC_DEJAVU_LICENCE /usr/share/doc/fonts-dejavu-core/copyright)
set(MECHCALC_DEJAVU_FACES
    DejaVuSans DejaVuSans-Bold DejaVuSansCondensed DejaVuSansCondensed-Bold)

set(MECHCALC_BUILD_FONTS ${CMAKE_BINARY_DIR}/fonts)
file(REMOVE_RECURSE ${MECHCALC_BUILD_FONTS})
file(MAKE_DIRECTORY ${MECHCALC_BUILD_FONTS})
foreach(face IN LISTS MECHCALC_DEJAVU_FACES)
  if(NOT EXISTS ${MECHCALC_DEJAVU_FOLDER}/${face}.ttf)
    message(FATAL_ERROR "${MECHCALC_DEJAVU_FOLDER}/${face}.ttf is missing (fonts-dejavu-core, fonts-dejavu-extra)")
  endif()
  file(CREATE_LINK ${MECHCALC_DEJAVU_FOLDER}/${face}.ttf ${MECHCALC_BUILD_FONTS}/${face}.ttf SYMBOLIC)
endforeach()
if(NOT EXISTS ${MECHCALC_DEJAVU_LICENCE})
  message(FATAL_ERROR "${MECHCALC_DEJAVU_LICENCE} is missing (fonts-dejavu-core)")
endif()

# mechcalc_windows_fonts_beside(TARGET): the build tree's fonts beside the program.
function(mechcalc_windows_fonts_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${MECHCALC_BUILD_FONTS}
            $<TARGET_FILE_DIR:${target}>/fonts
    VERBATIM)
endfunction()
