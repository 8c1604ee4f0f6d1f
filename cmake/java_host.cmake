# The desktop Java host: compiled and run against libquillora.so by ctest, under -Xcheck:jni.

find_program(QUILLORA_JAVAC javac HINTS ${JAVA_HOME}/bin /usr/lib/jvm/default-java/bin)
find_program(QUILLORA_JAVA java HINTS ${JAVA_HOME}/bin /usr/lib/jvm/default-java/bin)

set(QUILLORA_JAVA_PRELOAD "")
if(QUILLORA_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE QUILLORA_JAVA_PRELOAD OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

function(quillora_add_extra_tests)
  if(NOT QUILLORA_JAVAC OR NOT QUILLORA_JAVA)
    message(WARNING "javac/java not found: the Java host test is not added")
    return()
  endif()
  foreach(mode full partial game)
    add_test(NAME java_host_${mode}
             COMMAND ${CMAKE_COMMAND}
               -DJAVAC=${QUILLORA_JAVAC} -DJAVA=${QUILLORA_JAVA}
               -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/host/java
               -DOUT_DIR=${CMAKE_BINARY_DIR}/java-host/${mode}
               -DLIBRARY=$<TARGET_FILE:quillora>
               -DMODE=${mode}
               -DPRELOAD=${QUILLORA_JAVA_PRELOAD}
               -P ${CMAKE_SOURCE_DIR}/host/java/RunHostTest.cmake)
    set_tests_properties(java_host_${mode} PROPERTIES TIMEOUT 120 LABELS java)
  endforeach()
endfunction()
