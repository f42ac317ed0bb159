# Embeds binary files (the artwork under app/res) into the executable as byte arrays.
# The C++ sources are generated in the build tree from the real image files at build time,
# so the repository holds only the images.
#
#   ringleaper_embed_file(<target> <file> <symbol>)
#     adds a generated source defining
#       extern const unsigned char <symbol>[];  extern const std::size_t <symbol>_size;
#
# The same file runs in script mode to do the conversion.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${EMBED_INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  file(WRITE "${EMBED_OUTPUT}.tmp"
    "// Generated from ${EMBED_NAME} by cmake/EmbedResources.cmake; do not edit.\n"
    "#include <cstddef>\n"
    "extern const unsigned char ${EMBED_SYMBOL}[];\n"
    "extern const std::size_t ${EMBED_SYMBOL}_size;\n"
    "alignas(4) const unsigned char ${EMBED_SYMBOL}[] = {\n  ${bytes}\n};\n"
    "const std::size_t ${EMBED_SYMBOL}_size = ${size};\n")
  file(RENAME "${EMBED_OUTPUT}.tmp" "${EMBED_OUTPUT}")
  return()
endif()

set(RINGLEAPER_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(ringleaper_embed_file target input symbol)
  get_filename_component(input_abs ${input} ABSOLUTE)
  get_filename_component(input_name ${input} NAME)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/embedded
    COMMAND ${CMAKE_COMMAND} -DEMBED_INPUT=${input_abs} -DEMBED_OUTPUT=${output}
            -DEMBED_SYMBOL=${symbol} -DEMBED_NAME=${input_name} -P ${RINGLEAPER_EMBED_SCRIPT}
    DEPENDS ${input_abs} ${RINGLEAPER_EMBED_SCRIPT}
    COMMENT "Embedding ${input_name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
