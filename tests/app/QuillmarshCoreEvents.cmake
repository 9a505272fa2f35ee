# cmake -DQUILLMARSH=<exe> -DWORK=<dir> -P QuillmarshCoreEvents.cmake
#
# Core events from outside: a remote rule over the start-up's own steps
# fires once the eighth step has been sent, counted from events held while
# the rules were fetched, and its state is written to the data folder.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
file(WRITE "${WORK}/data/remote_config.json"
  "{\"core_event_config\": \"[{\\\"event_name\\\":\\\"core_boot\\\",\\\"event_group\\\":[{\\\"event_name\\\":\\\"game_config_init\\\",\\\"send_threshold\\\":8}]}]\"}")
file(WRITE "${WORK}/run.script" "300 click btn_Close\n")
execute_process(COMMAND "${QUILLMARSH}" --headless --frames 900 --data-dir "${WORK}/data" --script "${WORK}/run.script"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}: ${out}${err}")
endif()

file(STRINGS "${WORK}/data/analytics/events.jsonl" lines)
set(steps 0)
set(core "")
foreach(line IN LISTS lines)
  string(JSON name GET "${line}" name)
  if(name STREQUAL "game_config_init")
    math(EXPR steps "${steps} + 1")
  elseif(name STREQUAL "core_boot")
    string(JSON key GET "${line}" parameters 0 0)
    string(JSON value GET "${line}" parameters 0 1)
    list(APPEND core "${key}=${value}@${steps}")
  endif()
endforeach()
# Sent once, right after the eighth step.
if(NOT core STREQUAL "game_config_init=8@8")
  message(FATAL_ERROR "core_boot was sent as '${core}' (${steps} start-up steps)")
endif()

file(READ "${WORK}/data/CoreEventRecord" record)
string(JSON aced GET "${record}" CoreEventInfos 0 IsAced)
string(JSON counted LENGTH "${record}" CoreEventInfos 0 CoreDict keys)
if(NOT aced STREQUAL "ON" OR NOT counted EQUAL 0)
  message(FATAL_ERROR "the record holds ${record}")
endif()
