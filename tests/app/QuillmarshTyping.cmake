# cmake -DQUILLMARSH=<exe> -DSEED=<qm_seed_data> -DWORK=<dir> -DSHOTS=<dir> -P QuillmarshTyping.cmake
#
# Typing and the contact mail from outside, on a player at classic level 9
# with the tutorials seen. An inner build: the script opens the box's
# options page "关卡" and taps its level field (the page's first field,
# "Value"), types 7 and clears the old number with the editing
# keys; Enter ends the edit and the game goes to level 7. A store build:
# the settings' contact button notes the mail's address in the log (a
# headless run opens nothing).
include("${CMAKE_CURRENT_LIST_DIR}/SeededRun.cmake")

set(run_args --app-id com.quillmarsh.wordsearch.inner -mode d)
seeded_run(720 "300 click btn_Close\n360 click btn_Play\n480 click Shrink\n500 click 游戏选项\n520 click 关卡\n560 type Value 7\n\
561 key Left\n561 key Backspace\n561 key Backspace\n561 key Backspace\n562 screenshot ${SHOTS}/typed_level_field.png\n\
563 key Enter\n"
  --newest 9 --tutorials-done)
set(levels "")
foreach(line IN LISTS lines)
  string(JSON name GET "${line}" name)
  if(name MATCHES "^game_(new_start|continue)$" AND line MATCHES "\\[\"levelid\",([0-9]+)\\]")
    list(APPEND levels ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT levels STREQUAL "9;7")
  message(FATAL_ERROR "the typed level: levels started '${levels}', not 9 then 7, in ${dir}/analytics/events.jsonl")
endif()
if(NOT EXISTS "${SHOTS}/typed_level_field.png")
  message(FATAL_ERROR "no screenshot of the typed field")
endif()

set(run_args "")
seeded_run(600 "300 click btn_Close\n400 click btn_Setting\n460 click btn_ContactUs\n" --newest 9 --tutorials-done)
if(NOT "${out}${err}" MATCHES "UrlOpener: noted mailto:[^?\n ]+@[^?\n ]+ \\(nothing is opened without a window\\)")
  message(FATAL_ERROR "the contact button's mail was not noted: ${out}${err}")
endif()
