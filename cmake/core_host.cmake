# The game's natives driven from a JVM: GameNativesTest (host/java/natives) under -Xcheck:jni,
# then a check of the settings it leaves behind. Added once the test executable exists.

function(quillora_core_host_tests)
  if(NOT TARGET quillora_tests OR NOT QUILLORA_JAVAC OR NOT QUILLORA_JAVA)
    return()
  endif()
  add_test(NAME java_host_natives
           COMMAND ${CMAKE_COMMAND}
             -DJAVAC=${QUILLORA_JAVAC} -DJAVA=${QUILLORA_JAVA}
             -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/host/java
             -DOUT_DIR=${CMAKE_BINARY_DIR}/java-host/natives
             -DLIBRARY=$<TARGET_FILE:quillora>
             -DTESTS=$<TARGET_FILE:quillora_tests>
             -DPRELOAD=${QUILLORA_JAVA_PRELOAD}
             -P ${CMAKE_SOURCE_DIR}/host/java/natives/RunNativesTest.cmake)
  set_tests_properties(java_host_natives PROPERTIES TIMEOUT 120 LABELS java)
endfunction()

if(QUILLORA_TESTS)
  cmake_language(DEFER CALL quillora_core_host_tests)
endif()
