# cmake -DQUILLMARSH=<exe> -DSEED=<qm_seed_data> -DWORK=<dir> -DSHOTS=<dir> -P QuillmarshStreak.cmake
#
# A player at classic level 20 with the tutorials seen and a streak from the
# 1st of this month to today opens the streak calendar from the home screen
# and closes it; a screenshot of the calendar is kept in SHOTS.
include("${CMAKE_CURRENT_LIST_DIR}/SeededRun.cmake")
string(TIMESTAMP first "%Y-%m-01")
string(TIMESTAMP today "%Y-%m-%d")
# The run counts the days of the month so far.
string(TIMESTAMP day "%d")
string(REGEX REPLACE "^0" "" day "${day}")
# The privacy answer, the home's streak button, a look once the calendar
# has built, then its close button.
seeded_run(1000 "300 click btn_Close\n500 click btn_Streak\n700 screenshot ${SHOTS}/streak_calendar_app.png\n760 click btn_Close\n"
  --newest 20 --tutorials-done --streak "${first}:${today}")

set(opened 0)
foreach(line IN LISTS lines)
  string(JSON name GET "${line}" name)
  if(name STREQUAL "streak_pv" AND line MATCHES "\"current_streak\",${day}\\]")
    set(opened 1)
  endif()
endforeach()
if(NOT opened)
  message(FATAL_ERROR "no streak_pv with a streak of ${day} in ${dir}/analytics/events.jsonl")
endif()
if(NOT EXISTS "${SHOTS}/streak_calendar_app.png")
  message(FATAL_ERROR "no screenshot of the streak calendar")
endif()
