# One style for every C and C++ file of the tree: fails, naming each file
# clang-format would change, so the style in .clang-format stays applied.
#   cmake -DSOURCE_DIR=<tree> -DSTYLE_FILE=<.clang-format> -DCLANG_FORMAT=<exe> -P format_check.cmake
# The misformatted fixture under tests/tools/format_fixture/ is left out of a
# check of the whole tree; checked alone, it must fail.
foreach(var SOURCE_DIR STYLE_FILE CLANG_FORMAT)
  if(NOT ${var})
    message(FATAL_ERROR "${var} not set")
  endif()
endforeach()

if(SOURCE_DIR MATCHES "/format_fixture$")
  file(GLOB sources "${SOURCE_DIR}/*.cpp")
else()
  set(sources "")
  foreach(folder game monsters platform tests tools bench fuzz)
    file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.c")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/tests/tools/format_fixture/")
endif()
if(NOT sources)
  message(FATAL_ERROR "no source files under ${SOURCE_DIR}")
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "--style=file:${STYLE_FILE}" ${sources}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  # Each change is reported as "<file>:<line>:<column>: error: ..."; name each file once.
  string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error" changes "${report}")
  set(faults "")
  foreach(change ${changes})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" source "${change}")
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    list(APPEND faults "${name}")
  endforeach()
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "clang-format would change these files (run clang-format -i on them):\n  ${listed}\n${report}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files follow .clang-format")
