# The include check against a small tree: it passes the allowed includes (a nested layer, a
# file beside the includer) and names each include outside the table.
#   cmake -DCHECK=<check_includes.cmake> -DWORK=<scratch folder> -P selftest.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/table.md "| Folder | Holds |\n|---|---|\n| `other` | `top` |\n\n## Allowed includes\n\n"
  "| Layer | May include |\n|---|---|\n"
  "| `low` | `low` |\n| `low/up` | `low`, `low/up` |\n| `top` | `low`, `low/up`, `top` |\n")
file(WRITE ${WORK}/src/low/A.h "#pragma once\n#include <vector>\n")
file(WRITE ${WORK}/src/low/up/B.h "#include \"low/A.h\"\n#include \"B2.h\"\n")
file(WRITE ${WORK}/src/top/C.cpp "#include \"low/up/B.h\"\n#include \"top/C.h\"\n")

function(run_check expect_ok)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK}/src -DTABLE=${WORK}/table.md -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the check refused allowed includes:\n${out}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with bad includes:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run_check(TRUE)

file(WRITE ${WORK}/src/low/D.cpp "#include \"low/A.h\"\n  # include \"low/up/B.h\"\n")
file(WRITE ${WORK}/src/low/up/E.cpp "#include \"top/C.h\"\n#include \"../top/C.h\"\n")
file(WRITE ${WORK}/src/other/F.cpp "\n")
run_check(FALSE)
foreach(expected "low/D.cpp: low may not include low/up" "low/up/E.cpp: low/up may not include top"
                 "low/up/E.cpp: \"../top/C.h\" is in no layer" "other/F.cpp: in no layer")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report '${expected}':\n${out}")
  endif()
endforeach()
