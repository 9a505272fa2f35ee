# cmake -DQUILLMARSH=<exe> -DSEED=<qm_seed_data> -DSQLITE3=<sqlite3> -DWORK=<dir> -DSHOTS=<dir> -P QuillmarshAds.cmake
#
# A rewarded ad from outside, on a player past the tutorials: the home's
# coin button, then "watch" in the coins-for-an-ad window.
# 1. A scenario that fills every unit: the plug-in was asked to load and to
#    show, the show's callbacks came, the fill is in the fill-record
#    database, the ad's events came in order, and a screenshot during the
#    show holds the test-ad screen.
# 2. No scenario: nothing fills, and the "no video" toast comes after the
#    5 s wait.
# 3. The app goes to the background during the show and the process ends
#    there: the next start reports the killed ad.
include("${CMAKE_CURRENT_LIST_DIR}/SeededRun.cmake")

set(fill_all "{\"units\": {\"*\": {\"loads\": [{\"result\": \"fill\"}]}}}")
set(watch "300 click btn_Close\n500 click btn_AddCoin\n560 click btn_Watch\n")

# `names`: the events' names in order; `<name>_line`: the last line of each.
macro(read_events)
  set(names "")
  foreach(line IN LISTS lines)
    string(JSON name GET "${line}" name)
    list(APPEND names "${name}")
    set("${name}_line" "${line}")
  endforeach()
endmacro()

# The events ARGN come in this order among the others.
function(expect_order)
  set(at -1)
  foreach(want IN LISTS ARGN)
    set(found -1)
    list(LENGTH names count)
    math(EXPR from "${at} + 1")
    if(from LESS count)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${from} ${last})
        list(GET names ${i} name)
        if(name STREQUAL want)
          set(found ${i})
          break()
        endif()
      endforeach()
    endif()
    if(found EQUAL -1)
      message(FATAL_ERROR "no ${want} after the events before it (${ARGN}) in: ${names}")
    endif()
    set(at ${found})
  endforeach()
endfunction()

# 1. Filled and shown.
set(scenario "${fill_all}")
seeded_run(900 "${watch}640 screenshot ${SHOTS}/test_ad_show.png\n" --newest 20 --tutorials-done)
file(READ "${dir}/ad_plugin/calls.jsonl" calls)
foreach(call Client_Load Client_Show OnAdImpression OnAdPaid OnUserEarnedReward OnAdClosed)
  if(NOT calls MATCHES "\"${call}\"")
    message(FATAL_ERROR "the filled run's plug-in log has no ${call}")
  endif()
endforeach()
file(READ "${SHOTS}/test_ad_show.png" head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "no screenshot of the test-ad screen")
endif()
execute_process(COMMAND "${SQLITE3}" "${dir}/lib_ad_mediation_v2.db" "SELECT unit_id FROM AdFillRecord;"
  RESULT_VARIABLE rc OUTPUT_VARIABLE rows ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT rows MATCHES "3000000001")
  message(FATAL_ERROR "no fill record of the rewarded unit (${rc}): ${rows}${err}")
endif()
read_events()
if(NOT lib_mediation_initialize_line MATCHES "\\[\"success\",\"true\"\\]")
  message(FATAL_ERROR "no successful lib_mediation_initialize: '${lib_mediation_initialize_line}'")
endif()
expect_order(reward_ad_request reward_ad_fill reward_ad_trigger reward_ad_show reward_ad_impression reward_ad_paid reward_ad_over)
if(NOT reward_ad_over_line MATCHES "\\[\"rewarded\",\"True\"\\]")
  message(FATAL_ERROR "the watched ad was not rewarded: '${reward_ad_over_line}'")
endif()
expect_order(adslog_request adslog_filled adslog_imp)

# 2. Nothing fills: the toast after the wait.
set(scenario "")
seeded_run(1100 "${watch}" --newest 20 --tutorials-done)
# Toast 66 of the string table.
if(NOT "${out}${err}" MATCHES "Toast: No video is available right now")
  message(FATAL_ERROR "no \"no video\" toast after the failed watch: ${out}${err}")
endif()
read_events()
expect_order(reward_ad_failed reward_ad_trigger)
if(reward_ad_trigger_line MATCHES "request_key")
  message(FATAL_ERROR "a trigger with no ad names one: '${reward_ad_trigger_line}'")
endif()

# 3. Killed during the show: the next start reports it.
# The run plays a phone's process ended in the background: whatever was in
# flight then is not wound down, so the sanitizer's leak report at its exit
# is left out for this one run.
set(scenario "${fill_all}")
set(sanitizer_options "$ENV{ASAN_OPTIONS}")
set(ENV{ASAN_OPTIONS} "detect_leaks=0:abort_on_error=1")
seeded_run(1000 "${watch}640 pause\n660 quit\n" --newest 20 --tutorials-done)
set(ENV{ASAN_OPTIONS} "${sanitizer_options}")
execute_process(COMMAND "${QUILLMARSH}" --headless --frames 600 --data-dir "${dir}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the next start exited with ${rc}: ${out}${err}")
endif()
file(STRINGS "${dir}/analytics/events.jsonl" lines)
read_events()
if(NOT lib_fullscreen_ad_killed_line MATCHES "\\[\"ad_format\",2\\].*\\[\"time_to_killed\",[0-9]+\\],\\[\"impression_scene\",\"home_coins_top\"\\]")
  message(FATAL_ERROR "no lib_fullscreen_ad_killed with ad_format 2 and the show's parameters at the next start: '${lib_fullscreen_ad_killed_line}'")
endif()
