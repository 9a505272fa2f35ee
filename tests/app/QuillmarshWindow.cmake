# cmake -DQUILLMARSH=<exe> -DXVFB_RUN=<xvfb-run> -DWORK=<dir> -P QuillmarshWindow.cmake
#
# The game in a window on a private X server, on the real clock: it starts,
# the privacy answer lets start-up finish, and the level screen is saved.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/window.script" "300 click btn_Close\n")
execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24 -nolisten tcp"
    "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=x11 DBUS_SESSION_BUS_ADDRESS=disabled:
    "${QUILLMARSH}" --frames 900 --size 360x712 --data-dir "${WORK}/data" --script "${WORK}/window.script"
    --screenshot "${WORK}/level.png"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the windowed game exited with ${rc}: ${out}${err}")
endif()
file(STRINGS "${WORK}/data/analytics/events.jsonl" lines REGEX "game_config_init")
set(nodes "")
foreach(line IN LISTS lines)
  string(JSON p GET "${line}" parameters 0 1)
  list(APPEND nodes ${p})
endforeach()
if(NOT nodes STREQUAL "1;2;3;4;5;6;7;8")
  message(FATAL_ERROR "windowed: game_config_init nodes were '${nodes}'")
endif()
if(NOT EXISTS "${WORK}/level.png")
  message(FATAL_ERROR "windowed: no screenshot")
endif()
