# cmake -DMAKE_ART=<exe> -DSOURCE=<repository> -DWORK=<dir> -P ArtOutput.cmake
#
# Runs the art tool into WORK and compares every picture it writes, and the
# contact sheet, with the committed file by hash; a committed picture the
# tool no longer writes fails too.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${MAKE_ART}" --sheet "${WORK}/docs/pictures.png" "${WORK}/assets"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_art failed (${rc}): ${out}${err}")
endif()
message(STATUS "${out}")

set(failures "")
file(GLOB_RECURSE made RELATIVE "${WORK}" "${WORK}/*")
foreach(f IN LISTS made)
  if(NOT EXISTS "${SOURCE}/${f}")
    list(APPEND failures "not committed: ${f}")
    continue()
  endif()
  file(SHA256 "${WORK}/${f}" a)
  file(SHA256 "${SOURCE}/${f}" b)
  if(NOT a STREQUAL b)
    list(APPEND failures "differs from the tool's output: ${f}")
  endif()
endforeach()
# The folders the tool owns hold nothing else.
file(GLOB_RECURSE committed RELATIVE "${SOURCE}" "${SOURCE}/assets/Pictures/*" "${SOURCE}/assets/StreamingAssets/Background/*")
foreach(f IN LISTS committed)
  if(f MATCHES "/\\.[^/]*$")
    continue()  # hidden files, which the catalogue skips
  endif()
  if(NOT EXISTS "${WORK}/${f}")
    list(APPEND failures "committed but no longer drawn: ${f}")
  endif()
endforeach()
list(LENGTH made count)
if(failures)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "The committed pictures drifted from tools/art (rerun it and commit):\n  ${text}")
endif()
message(STATUS "${count} pictures match the tool's output")
