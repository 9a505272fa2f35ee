# cmake -DQUILLMARSH=<exe> -DWORK=<dir> -P QuillmarshTagEvents.cmake
#
# Grouping strategies from outside: a remote rule whose static condition is
# the start-up's own step moves the player into its group once, sends the
# change and keeps the group for the next start.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
file(WRITE "${WORK}/data/remote_config.json"
  "{\"user_grouping_strategy\": \"[{\\\"strategy_group\\\":\\\"g1\\\",\\\"strategy_current_group\\\":\\\"NULL\\\",\\\"strategy_priority\\\":1,\\\"strategy_time_limit\\\":-1,\\\"strategy_static_condition\\\":[\\\"game_config_init\\\"]}]\"}")
file(WRITE "${WORK}/run.script" "300 click btn_Close\n")

function(changes out)
  file(STRINGS "${WORK}/data/analytics/events.jsonl" lines)
  set(found "")
  foreach(line IN LISTS lines)
    string(JSON name GET "${line}" name)
    if(name STREQUAL "user_grouping_strategy")
      string(JSON k0 GET "${line}" parameters 0 0)
      string(JSON v0 GET "${line}" parameters 0 1)
      string(JSON k1 GET "${line}" parameters 1 0)
      string(JSON v1 GET "${line}" parameters 1 1)
      string(JSON t1 TYPE "${line}" parameters 1 1)
      list(APPEND found "${k0}=${v0},${k1}=${v1}:${t1}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

foreach(run first second)
  execute_process(COMMAND "${QUILLMARSH}" --headless --frames 900 --data-dir "${WORK}/data" --script "${WORK}/run.script"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} run: the game exited with ${rc}: ${out}${err}")
  endif()
  changes(found)
  # One change in all: the second start finds the player in g1 already.
  if(NOT found STREQUAL "group_name=g1,strategy_priority=1:NUMBER")
    message(FATAL_ERROR "${run} run: user_grouping_strategy was sent as '${found}'")
  endif()
  file(READ "${WORK}/data/ObjectFiles/Cv_User_Strategy.json" stored)
  string(JSON group GET "${stored}" group)
  if(NOT group STREQUAL "g1")
    message(FATAL_ERROR "${run} run: Cv_User_Strategy holds ${stored}")
  endif()
endforeach()
