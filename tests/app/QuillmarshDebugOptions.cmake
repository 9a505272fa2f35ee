# cmake -DQUILLMARSH=<exe> -DSEED=<qm_seed_data> -DWORK=<dir> -DSHOTS=<dir> -P QuillmarshDebugOptions.cmake
#
# The debug box from outside on a player at classic level 1, its tutorial
# not seen. An inner (debug) build: the privacy answer, the box's "Shrink"
# button expands the box, its console tab shows the log (box.png), then the
# options tab, its level page and its one-tap pass clear the level: one
# "game_win". A store build with "-virtualLog 1": no "Shrink" and no console
# tab (the script's clicks warn and go on), the console's window refused, so
# no "game_win". Screenshots of both are kept in SHOTS.
include("${CMAKE_CURRENT_LIST_DIR}/SeededRun.cmake")

function(count_wins out)
  set(wins 0)
  foreach(line IN LISTS lines)
    string(JSON name GET "${line}" name)
    if(name STREQUAL "game_win")
      math(EXPR wins "${wins} + 1")
    endif()
  endforeach()
  set(${out} ${wins} PARENT_SCOPE)
endfunction()

set(run_args --app-id com.quillmarsh.wordsearch.inner -mode d)
seeded_run(900 "300 click btn_Close\n420 click Shrink\n440 click 系统日志\n620 screenshot ${SHOTS}/box.png\n640 click 游戏选项\n660 click 关卡\n760 screenshot ${SHOTS}/debug_options.png\n780 click GameSettle\n"
  --newest 1)
count_wins(wins)
if(NOT wins EQUAL 1)
  message(FATAL_ERROR "inner build: ${wins} game_win events, not one, in ${dir}/analytics/events.jsonl")
endif()
foreach(shot box debug_options)
  if(NOT EXISTS "${SHOTS}/${shot}.png")
    message(FATAL_ERROR "no screenshot ${shot}.png of the box")
  endif()
endforeach()

# A click waits while the game holds its input (the tutorial's steps), and a
# missing button is waited for 10 s before the script goes on.
set(run_args --app-id com.quillmarsh.wordsearch -mode p -virtualLog 1)
seeded_run(1300 "300 click btn_Close\n420 click Shrink\n440 click 系统日志\n460 click 关卡\n520 click GameSettle\n1250 screenshot ${SHOTS}/debug_options_store.png\n"
  --newest 1)
count_wins(wins)
if(NOT wins EQUAL 0)
  message(FATAL_ERROR "store build: ${wins} game_win events in ${dir}/analytics/events.jsonl")
endif()
foreach(button Shrink 系统日志)
  if(NOT "${out}${err}" MATCHES "no active button named \"${button}\"")
    message(FATAL_ERROR "store build: no warning about a missing \"${button}\" button: ${out}${err}")
  endif()
endforeach()
if(NOT "${out}${err}" MATCHES "OpenUIPanel refused")
  message(FATAL_ERROR "store build: \"-virtualLog 1\" was not refused: ${out}${err}")
endif()
if(NOT EXISTS "${SHOTS}/debug_options_store.png")
  message(FATAL_ERROR "store build: the run did not go on past the missing button")
endif()
