# cmake -DQUILLMARSH=<exe> -DXVFB_RUN=<xvfb-run> -DSCRIPT=<file> -DWINS=<n> -DWORK=<dir> -P QuillmarshPlaythrough.cmake
#
# A new player's first wins in a window on a private X server, on the real
# clock, played from the input script the playthrough test wrote: the run
# must win WINS levels and never start a level without an id.
# Configure asks for xvfb-run; one gone since is a skip, not a failure.
if(NOT EXISTS "${XVFB_RUN}")
  message(STATUS "skipped: no xvfb-run at ${XVFB_RUN}")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT EXISTS "${SCRIPT}")
  message(FATAL_ERROR "no playthrough script at ${SCRIPT}")
endif()
# The run ends with the script's quit; the frame limit only stops a run that
# lost its way.
file(STRINGS "${SCRIPT}" quit REGEX "^[0-9]+ quit$")
if(NOT quit)
  message(FATAL_ERROR "${SCRIPT} has no quit line")
endif()
string(REGEX MATCH "^[0-9]+" last "${quit}")
# The random numbers the run that wrote the script started from: the same
# experiment groups (which buttons a pop-up has) and the same levels.
file(STRINGS "${SCRIPT}" seed REGEX "^# seed [0-9]+$")
if(NOT seed)
  message(FATAL_ERROR "${SCRIPT} has no seed line")
endif()
string(REGEX MATCH "[0-9]+$" seed "${seed}")
math(EXPR frames "${last} + 1200")
# The window runs on the real clock, the script on frame numbers: on a busy
# machine a click can come while a pop-up still animates and is not taken.
# A run that only falls short of its wins gets one more try from a fresh
# folder; anything else fails at once.
function(play attempt)
  string(TIMESTAMP begin "%s")
  execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24 -nolisten tcp"
      "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=x11 DBUS_SESSION_BUS_ADDRESS=disabled:
      "${QUILLMARSH}" --frames ${frames} --size 360x712 --data-dir "${WORK}/data${attempt}" --script "${SCRIPT}" --seed ${seed}
      --screenshot "${WORK}/last${attempt}.png"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 400)
  string(TIMESTAMP end "%s")
  math(EXPR seconds "${end} - ${begin}")
  message(STATUS "the windowed playthrough took ${seconds} s for ${last} script frames")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the windowed game exited with ${rc}: ${out}${err}")
  endif()
  set(events "${WORK}/data${attempt}/analytics/events.jsonl")
  if(NOT EXISTS "${events}")
    message(FATAL_ERROR "no ${events}")
  endif()
  file(STRINGS "${events}" lines)
  set(wins 0)
  set(starts "")
  foreach(line IN LISTS lines)
    string(JSON name GET "${line}" name)
    if(NOT name STREQUAL "game_win" AND NOT name STREQUAL "game_new_start")
      continue()
    endif()
    string(JSON count LENGTH "${line}" parameters)
    math(EXPR count "${count} - 1")
    set(level "")
    foreach(i RANGE ${count})
      string(JSON key GET "${line}" parameters ${i} 0)
      if(key STREQUAL "levelid")
        string(JSON level GET "${line}" parameters ${i} 1)
      endif()
    endforeach()
    if(name STREQUAL "game_win")
      math(EXPR wins "${wins} + 1")
    else()
      list(APPEND starts "${level}")
      if(level STREQUAL "" OR level LESS 1)
        message(FATAL_ERROR "windowed playthrough: a level started with the id '${level}': ${line}")
      endif()
    endif()
  endforeach()
  set(wins ${wins} PARENT_SCOPE)
  set(starts "${starts}" PARENT_SCOPE)
endfunction()

foreach(attempt 1 2)
  play(${attempt})
  if(wins EQUAL WINS)
    return()
  endif()
  message(STATUS "windowed playthrough, try ${attempt}: ${wins} game_win events, not ${WINS} (levels started: ${starts})")
endforeach()
message(FATAL_ERROR "windowed playthrough: ${wins} game_win events, not ${WINS}; the last frames are ${WORK}/last1.png and ${WORK}/last2.png")
