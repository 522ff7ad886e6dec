# Our pictures are drawn as SVG and rendered to PNG at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Adds the command that renders src to the PNG png, at the SVG's own size or,
# with SIZE n, at n by n pixels.
function(qh_render_svg src png)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "SIZE" "")
  set(size_options "")
  if(arg_SIZE)
    set(size_options -w ${arg_SIZE} -h ${arg_SIZE})
  endif()
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} ${size_options} -o ${png} ${src}
    DEPENDS ${src} VERBATIM)
endfunction()
