# cmake -DQUILLMARSH=<exe> -DSEED=<qm_seed_data> -DWORK=<dir> -DSHOTS=<dir> -P QuillmarshWordBrain.cmake
#
# A player at classic level 20 with the tutorials seen, put in group B of
# "word_brain_list", opens the word-brain window from the home screen and
# closes it; a screenshot of the window is kept in SHOTS.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}" "${SHOTS}")
set(dir "${WORK}/data")
execute_process(COMMAND "${SEED}" --data-dir "${dir}" --newest 20 --tutorials-done --group word_brain_list=B
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "seeding failed with ${rc}: ${out}${err}")
endif()

# The privacy answer, the home's word-brain button, a look once the window
# has built, then its close button.
file(WRITE "${WORK}/brain.script"
  "300 click btn_Close\n500 click btn_Brain\n700 screenshot ${SHOTS}/word_brain_window.png\n760 click btn_Close\n")
execute_process(COMMAND "${QUILLMARSH}" --headless --frames 1000 --data-dir "${dir}" --script "${WORK}/brain.script"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}: ${out}${err}")
endif()

file(STRINGS "${dir}/analytics/events.jsonl" lines)
set(opened 0)
set(closed 0)
foreach(line IN LISTS lines)
  string(JSON name GET "${line}" name)
  if(name STREQUAL "word_brain_pv" AND line MATCHES "\"scene\",\"home\"")
    set(opened 1)
  elseif(name STREQUAL "dlg_close" AND opened AND line MATCHES "\"dlg_click\"")
    set(closed 1)
  endif()
endforeach()
if(NOT opened)
  message(FATAL_ERROR "no word_brain_pv from the home screen in ${dir}/analytics/events.jsonl")
endif()
if(NOT closed)
  message(FATAL_ERROR "no dlg_close dlg_click after the window opened in ${dir}/analytics/events.jsonl")
endif()
if(NOT EXISTS "${SHOTS}/word_brain_window.png")
  message(FATAL_ERROR "no screenshot of the word-brain window")
endif()
