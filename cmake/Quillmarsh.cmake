# One static library per layer; one test program per tested layer.

set(QM_WARNINGS -Wall -Wextra)
if(QM_WERROR)
  list(APPEND QM_WARNINGS -Werror)
endif()

if(QM_SANITIZE)
  # -O1 keeps the sanitizers' reports readable and the whole-game runs of the
  # software renderer several times faster than -O0.
  # The sanitizers' instrumentation makes g++ 12's maybe-uninitialized
  # analysis report libstdc++'s own std::function and regex code; the
  # release build keeps the warning.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1
                      -Wno-maybe-uninitialized)
  # Every test program links the whole game with its debug information;
  # compressed, a build tree takes a fraction of the disk.
  add_link_options(-fsanitize=address,undefined -Wl,--compress-debug-sections=zlib)
endif()

# The layers, lowest first (cmake/layers.txt): QM_LAYER_FOLDERS and, in the
# same order, QM_LAYER_LIBRARIES.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt qm_layer_lines)
set(QM_LAYER_FOLDERS "")
set(QM_LAYER_LIBRARIES "")
foreach(line IN LISTS qm_layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "cmake/layers.txt: expected 'FOLDER LIBRARY', got '${line}'")
  endif()
  list(GET fields 0 folder)
  list(GET fields 1 library)
  list(APPEND QM_LAYER_FOLDERS ${folder})
  list(APPEND QM_LAYER_LIBRARIES ${library})
endforeach()

# qm_layer(DEPS <layer libraries> [PUBLIC_DEPS ...] [PRIVATE_DEPS ...]), in a
# layer folder's CMakeLists.txt: that layer's static library, named by the
# table, over every .cpp under the folder. DEPS are the lower layers it uses,
# refused when one is not lower; PUBLIC_DEPS and PRIVATE_DEPS are the
# third-party libraries, public only when its headers include theirs.
#
# A layer exports only its own folder: its include root holds a link to that
# folder alone, so an include of a later layer does not even compile.
function(qm_layer)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  list(FIND QM_LAYER_FOLDERS ${folder} index)
  if(index EQUAL -1)
    message(FATAL_ERROR "${folder} is not a layer of cmake/layers.txt")
  endif()
  list(GET QM_LAYER_LIBRARIES ${index} name)
  foreach(dep IN LISTS ARG_DEPS)
    list(FIND QM_LAYER_LIBRARIES ${dep} dep_index)
    if(dep_index EQUAL -1)
      message(FATAL_ERROR "${name}: ${dep} is no layer library; name third-party libraries as PUBLIC_DEPS or PRIVATE_DEPS")
    endif()
    if(NOT dep_index LESS index)
      message(FATAL_ERROR "${name} may not link ${dep}: cmake/layers.txt puts it later")
    endif()
  endforeach()

  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)

  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${root})
    target_compile_options(${name} PRIVATE ${QM_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    # A layer with headers only, or none yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_DEPS})
  endif()
endfunction()

# qm_test_suite(NAME DIR <dir> [DEPS ...]): one GoogleTest program over every .cpp under <dir>.
function(qm_test_suite name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${QM_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qm_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

# qm_bench(NAME SOURCES ... DEPS ...)
function(qm_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${QM_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
