# Every example command of README.md and docs/simulator.md, read from those files as they
# stand and run as written (`./run.sh` is the built simulator, run from the source folder):
# each exits with status 0, prints no resource miss or fault, and reaches what its text
# promises (the table below). A command the table does not know gets only those checks; a
# promise whose command the docs no longer hold fails, so the table follows the docs.
# -DSIM=<quillora-sim> -DSOURCE=<source folder>

cmake_minimum_required(VERSION 3.25)

# The command as written, then "|" and what it must print: regexes joined by " && "; "twice"
# also runs it a second time and wants the same transcript.
set(promises
  "./run.sh --help|^usage: [^\n]+ .options. .command && \nexit status: 0 done"
  "./run.sh --max-time 20|scene TopicMapWaikikiLayer\n && \nt=20\\.000 end max-time\n$"
  "./run.sh --seed 7 --script tests/scenarios/win_level_0.txt|result level=0 won && \nt=[0-9.]+ end script end\n$"
  "./run.sh --seed 7 --script tests/scenarios/win_level_0.txt --dump-settings|result level=0 won && end script end\n && \nsettings levelId=1\n"
  "./run.sh play 0-9|^level 0 won [^\n]*\n(level [0-9] [^\n]*\n)*played 10, won [0-9]+\n$"
  "./run.sh play 0-29|\nlevel 29 [^\n]+\nplayed 30, won [0-9]+\n$"
  "./run.sh solve 0-29 --seed 7|\nsolved [0-9]+ of 30 tries \\([0-9]+ of 30 levels\\)\n$"
  "./run.sh level 5|^level 5\nshots [0-9]+\n"
  "./run.sh --set levelId=7 --set maxLevelId=7 --set livesNum=0 --set oldTime=now --script tests/scenarios/no_lives.txt|host.stats buy_lives_dialog_open\n && end script end\n"
  "./run.sh --clock 2026-12-31T23:59:00 --seed 3 --max-time 90|twice && scene TopicMapWaikikiLayer\n && t=90\\.000 end max-time\n$")

set(commands "")
foreach(doc README.md docs/simulator.md)
  file(READ ${SOURCE}/${doc} text)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(fenced OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^```")
      if(fenced)
        set(fenced OFF)
      elseif(line MATCHES "^```sh")
        set(fenced ON)
      endif()
      continue()
    endif()
    set(found "")
    if(fenced)
      if(line MATCHES "^(\\./run\\.sh [^#]*[^# ])")
        list(APPEND found "${CMAKE_MATCH_1}")
      endif()
    else()
      string(REGEX MATCHALL "`\\./run\\.sh [^`]*`" spans "${line}")
      foreach(span IN LISTS spans)
        string(REGEX REPLACE "^`(.*)`$" "\\1" span "${span}")
        list(APPEND found "${span}")
      endforeach()
    endif()
    foreach(command IN LISTS found)
      # A usage pattern ("./run.sh [options] [command]") is no command.
      if(NOT command MATCHES "\\[" AND NOT command IN_LIST commands)
        list(APPEND commands "${command}")
      endif()
    endforeach()
  endforeach()
endforeach()

set(known "")
foreach(promise IN LISTS promises)
  string(FIND "${promise}" "|" bar)
  string(SUBSTRING "${promise}" 0 ${bar} command)
  list(APPEND known "${command}")
  if(NOT command IN_LIST commands)
    message(FATAL_ERROR "the docs no longer hold the example '${command}': mend this test's table")
  endif()
endforeach()

foreach(command IN LISTS commands)
  string(REGEX REPLACE "^\\./run\\.sh ?" "" given "${command}")
  separate_arguments(args UNIX_COMMAND "${given}")
  execute_process(COMMAND ${SIM} ${args} WORKING_DIRECTORY ${SOURCE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "'${command}' exited with ${status}:\n${out}\n${err}")
  endif()
  if(out MATCHES "(^|\n)t=[0-9.]+ (miss|fault) ")
    string(REGEX MATCH "t=[0-9.]+ (miss|fault) [^\n]*" hit "${out}")
    message(FATAL_ERROR "'${command}' printed '${hit}'")
  endif()
  list(FIND known "${command}" at)
  if(at EQUAL -1)
    continue()
  endif()
  list(GET promises ${at} promise)
  string(FIND "${promise}" "|" bar)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${promise}" ${from} -1 wants)
  string(REPLACE " && " ";" wants "${wants}")
  foreach(want IN LISTS wants)
    if(want STREQUAL "twice")
      execute_process(COMMAND ${SIM} ${args} WORKING_DIRECTORY ${SOURCE} OUTPUT_VARIABLE again)
      if(NOT again STREQUAL out)
        message(FATAL_ERROR "'${command}' printed another transcript the second time")
      endif()
    elseif(NOT out MATCHES "${want}")
      message(FATAL_ERROR "'${command}' did not reach what its text promises ('${want}'):\n${out}")
    endif()
  endforeach()
  if(command MATCHES "no_lives" AND out MATCHES "scene GameBadCheer")
    message(FATAL_ERROR "'${command}' started the level without a life")
  endif()
endforeach()
