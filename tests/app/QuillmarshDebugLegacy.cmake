# cmake -DQUILLMARSH=<exe> -DWORK=<dir> -DSHOTS=<dir> -P QuillmarshDebugLegacy.cmake
#
# The immediate-mode debug box from outside, on a fresh player: an inner
# build started with "-debugbox legacy" closes the privacy answer, taps the
# box's frame-rate button, its environment page and that page's screen tab,
# each found by a script's click (legacy.png: the box over level 1). A store
# build shows no box: the clicks warn and the run goes on.
function(legacy_run frames name)
  set(dir "${WORK}/${name}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}" "${SHOTS}")
  file(WRITE "${dir}/run.script"
       "300 click btn_Close\n400 click FPS\n440 click 开发环境\n480 click 屏幕信息\n520 screenshot ${SHOTS}/${name}.png\n")
  execute_process(COMMAND "${QUILLMARSH}" --headless --frames ${frames} --data-dir "${dir}/data" --script "${dir}/run.script"
                          ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}: ${out}${err}")
  endif()
  if(NOT EXISTS "${SHOTS}/${name}.png")
    message(FATAL_ERROR "no screenshot ${name}.png")
  endif()
  set(log "${out}${err}" PARENT_SCOPE)
endfunction()

legacy_run(700 legacy --app-id com.quillmarsh.wordsearch.inner -mode d -debugbox legacy)
foreach(button FPS 开发环境 屏幕信息)
  if(log MATCHES "no active button named \"${button}\"")
    message(FATAL_ERROR "inner build: the box's \"${button}\" was not found: ${log}")
  endif()
endforeach()
if(log MATCHES "Unrecognized command")
  message(FATAL_ERROR "inner build: \"-debugbox legacy\" was not taken: ${log}")
endif()

# A missing button is waited for 10 s before the script goes on.
legacy_run(1100 legacy_store --app-id com.quillmarsh.wordsearch -mode p -debugbox legacy)
if(NOT log MATCHES "no active button named \"FPS\"")
  message(FATAL_ERROR "store build: no warning about a missing \"FPS\" button: ${log}")
endif()
