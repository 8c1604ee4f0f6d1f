# The one-way layers: every game header a file under src/ includes must be allowed by the
# table in docs/architecture.md (tools/includecheck).
function(quillora_includes_wire_tests)
  if(TARGET quillora_tests)
    add_test(NAME include_layers
             COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DTABLE=${CMAKE_SOURCE_DIR}/docs/architecture.md
                     -P ${CMAKE_SOURCE_DIR}/tools/includecheck/check_includes.cmake)
    add_test(NAME include_layers_check
             COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/tools/includecheck/check_includes.cmake
                     -DWORK=${CMAKE_BINARY_DIR}/include-check -P ${CMAKE_SOURCE_DIR}/tools/includecheck/selftest.cmake)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quillora_includes_wire_tests)
