# Built-in interface texts: the generator turns the authored sources in data/texts into one
# C++ source of constant data compiled into the library, and the label font is installed
# among the build's resources.

set(QUILLORA_TEXT_DATA_DIR ${CMAKE_SOURCE_DIR}/data/texts)

add_executable(textgen
  ${CMAKE_SOURCE_DIR}/tools/gen/textgen/main.cpp
  ${CMAKE_SOURCE_DIR}/tools/gen/textgen/TextSource.cpp
  ${CMAKE_SOURCE_DIR}/src/texts/IntFormat.cpp)
target_include_directories(textgen PRIVATE ${CMAKE_SOURCE_DIR}/src)

file(GLOB QUILLORA_TEXT_INPUTS CONFIGURE_DEPENDS ${QUILLORA_TEXT_DATA_DIR}/*.txt)
set(QUILLORA_TEXT_DATA_CPP ${CMAKE_BINARY_DIR}/generated/texts/TextData.cpp)
add_custom_command(
  OUTPUT ${QUILLORA_TEXT_DATA_CPP}
  COMMAND textgen ${QUILLORA_TEXT_DATA_DIR} ${QUILLORA_TEXT_DATA_CPP}
  DEPENDS textgen ${QUILLORA_TEXT_INPUTS}
  COMMENT "Generating the built-in text tables from data/texts"
  VERBATIM)
list(APPEND QUILLORA_GENERATED_SOURCES ${QUILLORA_TEXT_DATA_CPP})

# "text.ttf": DejaVu Sans from the Debian package fonts-dejavu-core.
set(QUILLORA_TEXT_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(QUILLORA_TEXT_FONT ${QUILLORA_BUILD_RESOURCES}/res/text.ttf)
if(NOT EXISTS ${QUILLORA_TEXT_FONT_SOURCE})
  message(FATAL_ERROR "${QUILLORA_TEXT_FONT_SOURCE} is missing: install fonts-dejavu-core (scripts/setup-deps.sh)")
endif()
add_custom_command(
  OUTPUT ${QUILLORA_TEXT_FONT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUILLORA_TEXT_FONT_SOURCE} ${QUILLORA_TEXT_FONT}
  DEPENDS ${QUILLORA_TEXT_FONT_SOURCE}
  COMMENT "Installing text.ttf"
  VERBATIM)
add_custom_target(quillora_text_font DEPENDS ${QUILLORA_TEXT_FONT})
list(APPEND QUILLORA_GENERATED_DEPENDS quillora_text_font)
