# cmake -DQUILLMARSH=<exe> -DSEED=<qm_seed_data> -DWORK=<dir> -DSHOTS=<dir> -P QuillmarshWordBrain.cmake
#
# A player at classic level 20 with the tutorials seen, put in group B of
# "word_brain_list", opens the word-brain window from the home screen and
# closes it; a screenshot of the window is kept in SHOTS.
include("${CMAKE_CURRENT_LIST_DIR}/SeededRun.cmake")
# The privacy answer, the home's word-brain button, a look once the window
# has built, then its close button.
seeded_run(1000 "300 click btn_Close\n500 click btn_Brain\n700 screenshot ${SHOTS}/word_brain_window.png\n760 click btn_Close\n"
  --newest 20 --tutorials-done --group word_brain_list=B)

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
