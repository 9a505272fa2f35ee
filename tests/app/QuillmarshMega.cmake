# cmake -DQUILLMARSH=<exe> -DSEED=<qm_seed_data> -DWORK=<dir> -DSHOTS=<dir> -P QuillmarshMega.cmake
#
# The travel collection from outside: a first start answers the privacy
# window, qm_seed_data makes the player one on classic level 20 with every
# tutorial done and 2 keys, and the next start goes from the home's mega
# button to the box. The board and the new item are kept as screenshots.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}" "${SHOTS}")
set(data "${WORK}/data")

function(run_game frames script)
  file(WRITE "${WORK}/run.script" "${script}")
  execute_process(COMMAND "${QUILLMARSH}" --headless --frames ${frames} --data-dir "${data}" --script "${WORK}/run.script"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}: ${out}${err}")
  endif()
endfunction()

run_game(900 "300 click btn_Close\n")
execute_process(COMMAND "${SEED}" --data-dir "${data}" --newest 20 --keys 2 --tutorials-done RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qm_seed_data failed with ${rc}: ${err}")
endif()
file(REMOVE "${data}/analytics/events.jsonl")

run_game(600 "200 click btn_Mega\n330 screenshot ${SHOTS}/mega_outside_board.png\n340 click btn_Box\n460 screenshot ${SHOTS}/mega_outside_new_item.png\n")

file(STRINGS "${data}/analytics/events.jsonl" lines)
set(names "")
foreach(line IN LISTS lines)
  string(JSON name GET "${line}" name)
  if(name STREQUAL "travel_collection_pv" OR name STREQUAL "travel_item_unlock")
    string(JSON parameters GET "${line}" parameters)
    string(JSON first GET "${parameters}" 0)
    string(JSON second GET "${parameters}" 1)
    string(REGEX REPLACE "[ \n]" "" first "${first}")
    string(REGEX REPLACE "[ \n]" "" second "${second}")
    list(APPEND names "${name} ${first} ${second}")
  endif()
endforeach()
set(want "travel_collection_pv [\"scene\",\"home\"] [\"is_ready\",1]")
list(GET names 0 got)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "the mega button reported '${got}', not '${want}' (${names})")
endif()
list(GET names 1 got)
string(REGEX MATCH "^travel_item_unlock \\[\"which\",1\\]" unlocked "${got}")
if(NOT unlocked)
  message(FATAL_ERROR "the box reported '${got}' (${names})")
endif()
foreach(shot mega_outside_board mega_outside_new_item)
  file(READ "${SHOTS}/${shot}.png" head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "no screenshot ${shot}.png")
  endif()
endforeach()
