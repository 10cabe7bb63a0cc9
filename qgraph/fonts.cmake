# The fonts the drawing devices look up by name below the install home's
# conf/qorvex/fonts: links to DejaVu faces found with fontconfig, so no font
# file is kept in the source tree.
set(QORVEX_FONT_DIR ${CMAKE_BINARY_DIR}/conf/qorvex/fonts)
file(MAKE_DIRECTORY ${QORVEX_FONT_DIR})
find_program(FC_MATCH fc-match REQUIRED)

# q_link_font(<link name> <family> <Book|Bold>)
function(q_link_font link family style)
  set(pattern "${family}")
  if(style STREQUAL "Bold")
    set(pattern "${family}:bold")
  endif()
  execute_process(COMMAND ${FC_MATCH} -f "%{file}\n%{family[0]}\n%{style[0]}" "${pattern}"
                  OUTPUT_VARIABLE answer RESULT_VARIABLE status)
  string(REPLACE "\n" ";" answer "${answer}")
  list(LENGTH answer parts)
  if(NOT status EQUAL 0 OR NOT parts EQUAL 3)
    message(FATAL_ERROR "Font ${family} ${style} not found: install the package fonts-dejavu-core")
  endif()
  list(GET answer 0 file)
  list(GET answer 1 found_family)
  list(GET answer 2 found_style)
  # fc-match always answers with some face; only the one asked for will do.
  if(NOT found_family STREQUAL family OR NOT found_style STREQUAL style OR NOT EXISTS "${file}")
    message(FATAL_ERROR "Font ${family} ${style} not found (fontconfig offers ${found_family} "
                        "${found_style}): install the package fonts-dejavu-core")
  endif()
  file(CREATE_LINK ${file} ${QORVEX_FONT_DIR}/${link} SYMBOLIC)
endfunction()

q_link_font(default.ttf "DejaVu Sans" Book)
q_link_font(defaultbd.ttf "DejaVu Sans" Bold)
q_link_font(times.ttf "DejaVu Serif" Book)
q_link_font(timesbd.ttf "DejaVu Serif" Bold)
q_link_font(arial.ttf "DejaVu Sans" Book)
q_link_font(arialbd.ttf "DejaVu Sans" Bold)
q_link_font(cour.ttf "DejaVu Sans Mono" Book)
q_link_font(courbd.ttf "DejaVu Sans Mono" Bold)
