# The level table: the committed compact data (data/levels/levels.qlv) is assembled into the
# library as bytes (.incbin), so nothing is converted at build time and the reader decodes
# it on first use. The generator's sources also go into the test executable, which checks
# that the committed data is exactly what the generator makes.

enable_language(ASM)

set(QUILLORA_LEVEL_DATA ${CMAKE_SOURCE_DIR}/data/levels/levels.qlv)
set(QUILLORA_LEVEL_ASM ${CMAKE_BINARY_DIR}/generated/levels/level_data.S)

file(CONFIGURE OUTPUT ${QUILLORA_LEVEL_ASM} @ONLY CONTENT
"    .section .rodata.quillora_levels,\"a\",%progbits
    .balign 16
    .globl quillora_level_data
    .hidden quillora_level_data
    .type quillora_level_data, %object
quillora_level_data:
    .incbin \"@QUILLORA_LEVEL_DATA@\"
    .globl quillora_level_data_end
    .hidden quillora_level_data_end
quillora_level_data_end:
    .size quillora_level_data, quillora_level_data_end - quillora_level_data
    .section .note.GNU-stack,\"\",%progbits
")
set_source_files_properties(${QUILLORA_LEVEL_ASM} PROPERTIES OBJECT_DEPENDS ${QUILLORA_LEVEL_DATA})
list(APPEND QUILLORA_GENERATED_SOURCES ${QUILLORA_LEVEL_ASM})

file(GLOB QUILLORA_LEVELGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/levelgen/*.cpp)
list(FILTER QUILLORA_LEVELGEN_SOURCES EXCLUDE REGEX "/main\\.cpp$")

function(quillora_levels_wire_tests)
  if(TARGET quillora_tests)
    target_sources(quillora_tests PRIVATE ${QUILLORA_LEVELGEN_SOURCES})
    target_include_directories(quillora_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  endif()
endfunction()
# Runs once the whole tree is read, when the test executable exists.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quillora_levels_wire_tests)
