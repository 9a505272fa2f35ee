# The start of a check from outside on a seeded player: WORK made afresh,
# the records seeded into `dir` with the seeding tool's options (ARGN), one
# headless run of `frames` frames playing `script`, and `lines` set to the
# run's analytics events. `run_args`, when set, go to the game after the
# script; `scenario`, when set, becomes the ad plug-in's ad_scenario.json.
macro(seeded_run frames script)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}" "${SHOTS}")
  set(dir "${WORK}/data")
  execute_process(COMMAND "${SEED}" --data-dir "${dir}" ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seeding failed with ${rc}: ${out}${err}")
  endif()
  if(NOT "${scenario}" STREQUAL "")
    file(WRITE "${dir}/ad_scenario.json" "${scenario}")
  endif()
  file(WRITE "${WORK}/run.script" "${script}")
  execute_process(COMMAND "${QUILLMARSH}" --headless --frames ${frames} --data-dir "${dir}" --script "${WORK}/run.script" ${run_args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}: ${out}${err}")
  endif()
  file(STRINGS "${dir}/analytics/events.jsonl" lines)
endmacro()
