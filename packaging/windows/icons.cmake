# The programs' icons: the project's SVG icons rendered to PNG at build time
# (rsvg-convert). The window icon sizes are compiled into the programs as raw
# pixels (mechcalc_icon_pixels); for Windows, whose Qt has no SVG module, all
# sizes are also packed into an .ico for the program file, the Start menu and
# the installer.
find_program(MECHCALC_RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(MECHCALC_ICON_SIZES 16 22 24 32 48 64 128 256)
# What a window icon is drawn at: title bar, task bar, Alt+Tab up to 200 %.
set(MECHCALC_WINDOW_ICON_SIZES 16 22 24 32 48 64)

# mechcalc_windows_icon(ID): sets MECHCALC_ICON_PNGS_<ID> and MECHCALC_ICON_ICO_<ID>.
function(mechcalc_windows_icon id)
  set(svg ${PROJECT_SOURCE_DIR}/packaging/icons/${id}.svg)
  set(dir ${CMAKE_BINARY_DIR}/icons)
  set(pngs)
  foreach(size IN LISTS MECHCALC_ICON_SIZES)
    set(png ${dir}/${id}-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${MECHCALC_RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio
              --output ${png} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(MECHCALC_ICON_PNGS_${id} ${pngs} PARENT_SCOPE)
  if(NOT WIN32)
    set(MECHCALC_ICON_ICO_${id} "" PARENT_SCOPE)
    return()
  endif()
  set(ico ${dir}/${id}.ico)
  add_custom_command(OUTPUT ${ico}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/windows/make_ico.py ${ico} ${pngs}
    DEPENDS ${pngs} ${PROJECT_SOURCE_DIR}/packaging/windows/make_ico.py VERBATIM)
  set(MECHCALC_ICON_PNGS_${id} ${pngs} PARENT_SCOPE)
  set(MECHCALC_ICON_ICO_${id} ${ico} PARENT_SCOPE)
endfunction()

# mechcalc_windows_program_icon(TARGET ID): the .ico as the program file's icon.
function(mechcalc_windows_program_icon target id)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon.rc)
  file(WRITE ${rc} "1 ICON \"${CMAKE_BINARY_DIR}/icons/${id}.ico\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/icons/${id}.ico)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# mechcalc_icon_pixels(OUT ID...): OUT, a C++ source holding the window icon
# sizes of every ID as raw pixels (common/gui/icon_pixels.h).
function(mechcalc_icon_pixels out)
  set(script ${PROJECT_SOURCE_DIR}/packaging/icons/icon_pixels.py)
  set(icons)
  set(pngs)
  foreach(id IN LISTS ARGN)
    foreach(size IN LISTS MECHCALC_WINDOW_ICON_SIZES)
      set(png ${CMAKE_BINARY_DIR}/icons/${id}-${size}.png)
      list(APPEND icons ${id}:${size}:${png})
      list(APPEND pngs ${png})
    endforeach()
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ${Python3_EXECUTABLE} ${script} ${out} ${icons}
    DEPENDS ${pngs} ${script} VERBATIM)
endfunction()
