# cmake -DQUILLMARSH=<exe> -DWORK=<dir> -P QuillmarshCommandLine.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expect_png file width height)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "no screenshot at ${file}")
  endif()
  file(READ "${file}" head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${file} is not a PNG (${head})")
  endif()
  # IHDR: width and height, big-endian, at bytes 16..23.
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT w EQUAL ${width} OR NOT h EQUAL ${height})
    message(FATAL_ERROR "${file} is ${w} x ${h}, expected ${width} x ${height}")
  endif()
endfunction()

# Runs last long enough for the start-up loads to settle: quitting earlier
# leaves suspended start-up tasks, which the leak checker of sanitised
# builds reports.

# Headless, the design size.
execute_process(COMMAND "${QUILLMARSH}" --headless --frames 60 --screenshot "${WORK}/shot.png" --data-dir "${WORK}/data"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed (${rc}): ${out}${err}")
endif()
expect_png("${WORK}/shot.png" 1080 2135)

# Quitting on the first frame, with the packages still starting: their starts
# end before the player goes (a sanitised build reports any left suspended).
execute_process(COMMAND "${QUILLMARSH}" --headless --frames 1 --data-dir "${WORK}/first-frame"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a run quit on its first frame failed (${rc}): ${err}")
endif()

# Headless at another size with a safe area.
execute_process(COMMAND "${QUILLMARSH}" --headless --frames 60 --size 360x712 --safe-area 0,40,360,632
    --screenshot "${WORK}/small.png" --data-dir "${WORK}/data"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "sized run failed (${rc}): ${out}${err}")
endif()
expect_png("${WORK}/small.png" 360 712)

# A safe area outside the screen is refused.
execute_process(COMMAND "${QUILLMARSH}" --headless --frames 1 --size 360x712 --safe-area 0,0,400,712
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "reaches outside the 360x712 screen")
  message(FATAL_ERROR "a safe area outside the screen was not refused (${rc}): ${err}")
endif()

# No display and no --headless: a clear message and a failure status.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
    "${QUILLMARSH}" --frames 1 --data-dir "${WORK}/data"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "no display" OR NOT err MATCHES "--headless")
  message(FATAL_ERROR "without a display: status ${rc}, message: ${err}")
endif()

# A script's screenshot line saves that frame's picture.
file(WRITE "${WORK}/shot.script" "2 screenshot ${WORK}/scripted.png\n60 quit\n")
execute_process(COMMAND "${QUILLMARSH}" --headless --frames 100 --size 200x400 --script "${WORK}/shot.script"
    --data-dir "${WORK}/data"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scripted run failed (${rc}): ${out}${err}")
endif()
expect_png("${WORK}/scripted.png" 200 400)

# Usage errors name the option and its limit, and exit 2.
cmake_policy(SET CMP0007 NEW)
foreach(bad "--size;99999x99999" "--data-dir;")
  execute_process(COMMAND "${QUILLMARSH}" --headless --frames 1 ${bad}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  list(GET bad 0 option)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "Option '${option}'")
    message(FATAL_ERROR "${bad}: status ${rc}, message: ${err}")
  endif()
endforeach()

# A script that cannot be played is a bad command line: one line naming the
# file (and the line), status 2, before anything starts (no data folder).
file(WRITE "${WORK}/malformed.script" "10 click btn_Close\n20 jump\n")
foreach(case "missing.script;cannot read the input script" "malformed.script;malformed.script:2: unknown command"
             "binary;:1: not a line of text")
  list(GET case 0 name)
  list(GET case 1 expected)
  set(script "${WORK}/${name}")
  if(name STREQUAL "binary")
    set(script "${QUILLMARSH}")  # the program itself: no text
  endif()
  execute_process(COMMAND "${QUILLMARSH}" --headless --frames 60 --data-dir "${WORK}/script-data" --script "${script}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${err}" line)
  if(NOT rc EQUAL 2 OR NOT line MATCHES "^quillmarsh: " OR NOT line MATCHES "${expected}" OR line MATCHES "\n"
     OR EXISTS "${WORK}/script-data")
    message(FATAL_ERROR "a bad script (${name}): status ${rc}, output: ${out}${err}")
  endif()
endforeach()

# A data folder that cannot be written: one line, a failure status, and
# nothing of the game ran.
file(WRITE "${WORK}/not-a-folder" "x")
foreach(dir "${WORK}/not-a-folder" "${WORK}/not-a-folder/sub")
  execute_process(COMMAND "${QUILLMARSH}" --headless --frames 60 --data-dir "${dir}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${err}" line)
  if(rc EQUAL 0 OR NOT line MATCHES "^quillmarsh: [Cc]annot create (the data )?folder '" OR line MATCHES "\n" OR out)
    message(FATAL_ERROR "an unwritable data folder ${dir}: status ${rc}, output: ${out}${err}")
  endif()
endforeach()

# So is a folder inside it that the game writes in: nothing else is made.
file(MAKE_DIRECTORY "${WORK}/saves-a-file")
file(WRITE "${WORK}/saves-a-file/Saves" "x")
execute_process(COMMAND "${QUILLMARSH}" --headless --frames 60 --data-dir "${WORK}/saves-a-file"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${err}" line)
if(rc EQUAL 0 OR NOT line STREQUAL "quillmarsh: cannot create the folder '${WORK}/saves-a-file/Saves': something that is not a folder is in its place"
   OR out OR EXISTS "${WORK}/saves-a-file/analytics")
  message(FATAL_ERROR "a file in the place of Saves: status ${rc}, output: ${out}${err}")
endif()

# Two games started together on one folder: one plays, the other says why
# it cannot in one line and fails before it writes anything.
execute_process(
  COMMAND "${QUILLMARSH}" --headless --frames 60 --data-dir "${WORK}/shared"
  COMMAND "${QUILLMARSH}" --headless --frames 60 --data-dir "${WORK}/shared"
  RESULTS_VARIABLE codes OUTPUT_VARIABLE out ERROR_VARIABLE err)
list(SORT codes)
string(REGEX MATCHALL "[^\n]*in use by another game[^\n]*" refusals "${err}")
list(LENGTH refusals refused)
if(NOT codes STREQUAL "0;1" OR NOT refused EQUAL 1
   OR NOT refusals MATCHES "^quillmarsh: the data folder '${WORK}/shared' is in use by another game$")
  message(FATAL_ERROR "two games on one folder: statuses ${codes}: ${err}")
endif()

# SIGTERM while a frame is stuck on a million clicks that wait for a button:
# the game leaves between two of them, as a closed window does, and exits 0.
string(REPEAT "1 click btn_NoSuchButton\n" 1000000 clicks)
file(WRITE "${WORK}/clicks.script" "${clicks}")
find_program(TIMEOUT timeout REQUIRED)
string(TIMESTAMP started "%s")
execute_process(COMMAND "${TIMEOUT}" --preserve-status -k 120 8 "${QUILLMARSH}" --headless --frames 100000
    --data-dir "${WORK}/signalled" --script "${WORK}/clicks.script"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(TIMESTAMP ended "%s")
math(EXPR took "${ended} - ${started}")
if(NOT rc EQUAL 0 OR took GREATER 60)
  message(FATAL_ERROR "a game sent SIGTERM: status ${rc} after ${took} s: ${err}")
endif()

# A remote configuration nested 100,000 deep in a fresh data folder: one
# line names the file, and the game plays on into level 1 as without it.
string(REPEAT "[" 100000 open)
string(REPEAT "]" 100000 close)
file(WRITE "${WORK}/nested/remote_config.json" "{\"level_ab\": ${open}${close}}")
file(WRITE "${WORK}/nested.script" "1 click btn_Close\n")
execute_process(COMMAND "${QUILLMARSH}" --headless --frames 900 --data-dir "${WORK}/nested" --script "${WORK}/nested.script"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "remote_config\\.json" named "${err}")
list(LENGTH named lines)
file(READ "${WORK}/nested/analytics/events.jsonl" events)
if(NOT rc EQUAL 0 OR NOT lines EQUAL 1 OR NOT err MATCHES "remote_config\\.json': [^\n]*nesting deeper than 64 levels"
   OR NOT events MATCHES "\"game_new_start\"")
  message(FATAL_ERROR "a nested remote configuration: status ${rc}, ${lines} lines name it: ${err}")
endif()
