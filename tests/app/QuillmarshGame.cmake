# cmake -DQUILLMARSH=<exe> -DWORK=<dir> -DSHOTS=<dir> -P QuillmarshGame.cmake
#
# The game from outside: start-up on a fresh data folder with and without
# the privacy answer, a second start on the same folder, a pause and a
# resume in the first level, and the screenshots of the privacy window, the
# loading view and the level screen, kept in SHOTS as artefacts of the run.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_game name script)
  file(WRITE "${WORK}/${name}.script" "${script}")
  execute_process(COMMAND "${QUILLMARSH}" --headless --frames 900 --data-dir "${WORK}/${name}" --script "${WORK}/${name}.script"
      ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the game exited with ${rc}: ${out}${err}")
  endif()
endfunction()

# The events of a data folder, one "NAME PARAMETERS" line each.
function(read_events dir out)
  set(file "${WORK}/${dir}/analytics/events.jsonl")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${dir}: no ${file}")
  endif()
  file(STRINGS "${file}" lines)
  set(events "")
  foreach(line IN LISTS lines)
    string(JSON name GET "${line}" name)
    string(JSON parameters GET "${line}" parameters)
    string(REGEX REPLACE "[ \n]" "" parameters "${parameters}")
    list(APPEND events "${name} ${parameters}")
  endforeach()
  set(${out} "${events}" PARENT_SCOPE)
endfunction()

function(count_events events name out)
  set(n 0)
  foreach(e IN LISTS events)
    if(e MATCHES "^${name} ")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# The "node" of each start-up step reported, in order.
function(config_nodes events out)
  set(nodes "")
  foreach(e IN LISTS events)
    if(e MATCHES "^game_config_init \\[\\[\"node\",([0-9]+)\\]\\]$")
      list(APPEND nodes ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "${nodes}" PARENT_SCOPE)
endfunction()

function(expect_png file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "no screenshot at ${file}")
  endif()
  file(READ "${file}" head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${file} is not a PNG")
  endif()
endfunction()

# 1. A fresh install answers the privacy dialog, lands in classic level 1,
#    and goes to the background and back there.
file(MAKE_DIRECTORY "${SHOTS}")
run_game(fresh "250 screenshot ${SHOTS}/privacy.png\n300 click btn_Close\n345 screenshot ${SHOTS}/loading.png\n800 pause\n830 resume\n"
  --screenshot "${SHOTS}/classic_level_1.png")
read_events(fresh events)
config_nodes("${events}" nodes)
if(NOT nodes STREQUAL "1;2;3;4;5;6;7;8")
  message(FATAL_ERROR "fresh: game_config_init nodes were '${nodes}'")
endif()
count_events("${events}" app_first_open n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "fresh: ${n} app_first_open events")
endif()
count_events("${events}" ppeula_update_pv n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "fresh: ${n} ppeula_update_pv events")
endif()
# The quit and resume scenes say where the player was: in a classic level,
# not on the home screen.
list(FIND events "app_quit [[\"scene\",\"classic_gaming\"],[\"type\",\"front_to_back\"]]" quit)
list(FIND events "app_resume [[\"scene\",\"classic_gaming\"],[\"type\",\"front_to_back\"]]" resume)
if(quit EQUAL -1 OR resume EQUAL -1 OR resume LESS quit)
  message(FATAL_ERROR "fresh: no app_quit then app_resume in classic level 1: ${events}")
endif()
count_events("${events}" game_new_start n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "fresh: level 1 was not started (${n} game_new_start)")
endif()
expect_png("${SHOTS}/privacy.png")
expect_png("${SHOTS}/loading.png")
expect_png("${SHOTS}/classic_level_1.png")

# 2. The same folder again: no privacy dialog, no first open.
run_game(fresh "")
read_events(fresh again)
list(LENGTH events before)
list(SUBLIST again ${before} -1 second)
count_events("${second}" app_first_open n)
if(NOT n EQUAL 0)
  message(FATAL_ERROR "second start: app_first_open was sent again")
endif()
count_events("${second}" ppeula_update_pv n)
count_events("${second}" game_config_init nodes)
if(NOT n EQUAL 0 OR NOT nodes EQUAL 8)
  message(FATAL_ERROR "second start: privacy shown or start-up unfinished: ${second}")
endif()

# 3. Nobody answers the privacy dialog: start-up waits at it, the run still ends well.
run_game(waiting "")
read_events(waiting events)
config_nodes("${events}" nodes)
if(NOT nodes STREQUAL "1;2;3;4;5")
  message(FATAL_ERROR "waiting: start-up went past the privacy step: nodes '${nodes}'")
endif()
