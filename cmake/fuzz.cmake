# Fuzz targets (QUILLORA_FUZZ, Clang only): each file fuzz/NAME.cpp is a libFuzzer executable
# fuzz_NAME that hands its bytes to one reader of outside data. They link a copy of the game
# library built for fuzzing (coverage, AddressSanitizer with its leak check, and
# UndefinedBehaviorSanitizer stopping at the first report), so the library the tests use stays
# as it is. Each target is also a ctest (label "fuzz") that fuzzes for QUILLORA_FUZZ_SECONDS
# from the seeds of tests/fuzz/corpus/NAME and fails on a crash, a leak, undefined behaviour,
# a hang (one input over 10 s) or an input that takes over 2 GB.

set(QUILLORA_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz ctest fuzzes, in seconds")

function(quillora_fuzz_wire)
  if(NOT QUILLORA_FUZZ)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUILLORA_FUZZ needs Clang: its libFuzzer drives the fuzz targets")
  endif()
  set(sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  get_target_property(sources quillora SOURCES)
  add_library(quillora_fuzzed SHARED ${sources})
  foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
          INTERFACE_COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_OPTIONS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(value quillora ${property})
    if(value)
      set_property(TARGET quillora_fuzzed PROPERTY ${property} "${value}")
    endif()
  endforeach()
  target_compile_options(quillora_fuzzed PRIVATE
    $<$<COMPILE_LANGUAGE:C,CXX>:-fsanitize=fuzzer-no-link ${sanitize}>)
  target_link_options(quillora_fuzzed PRIVATE ${sanitize})
  if(QUILLORA_GENERATED_DEPENDS)
    add_dependencies(quillora_fuzzed ${QUILLORA_GENERATED_DEPENDS})
  endif()

  file(GLOB targets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
  foreach(source ${targets})
    get_filename_component(name ${source} NAME_WE)
    add_executable(fuzz_${name} ${source})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer ${sanitize})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer ${sanitize})
    target_link_libraries(fuzz_${name} PRIVATE quillora_fuzzed)
    if(QUILLORA_TESTS)
      # New inputs go to the build tree; the seeds in the source tree are only read.
      set(work ${CMAKE_BINARY_DIR}/fuzz/${name})
      file(MAKE_DIRECTORY ${work}/corpus)
      add_test(NAME fuzz_${name}
               COMMAND fuzz_${name} -max_total_time=${QUILLORA_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                       -print_final_stats=1 -artifact_prefix=${work}/ ${work}/corpus
                       ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
      set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 300 LABELS fuzz
                           ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
    endif()
  endforeach()
  # The simulator's script reader.
  if(TARGET fuzz_sim_script)
    target_sources(fuzz_sim_script PRIVATE ${CMAKE_SOURCE_DIR}/apps/sim/Script.cpp
      ${CMAKE_SOURCE_DIR}/apps/sim/BoardScript.cpp ${CMAKE_SOURCE_DIR}/apps/sim/Transcript.cpp)
    target_include_directories(fuzz_sim_script PRIVATE ${CMAKE_SOURCE_DIR}/apps/sim)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quillora_fuzz_wire)
