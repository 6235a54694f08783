# Every global record of a library is listed where its reset is checked: each
# symbol the library keeps in writable data (.bss, .data) must be named in
# the LIST file, or the check fails naming it. So a new global record shows,
# and gets its start-up value put back by ResetAllRecords and checked, on
# purpose. Symbols the compiler and the sanitizers add (names starting "__",
# guard variables) are not records.
#   cmake -DNM=<nm> -DLIBRARY=<lib.a> -DLIST=<file> -P global_records.cmake
foreach(arg NM LIBRARY LIST)
  if(NOT ${arg})
    message(FATAL_ERROR "${arg} not set")
  endif()
endforeach()

execute_process(COMMAND ${NM} -C --defined-only -f sysv ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
file(READ "${LIST}" listing)

string(REPLACE "\n" ";" lines "${symbols}")
set(names "")
foreach(line ${lines})
  # name | value | class | type | size | line | section
  if(NOT line MATCHES "^([^|]+)\\|[^|]*\\|[^|]*\\|[^|]*\\|[^|]*\\|[^|]*\\|[ \t]*(\\.bss|\\.data|\\.data\\.rel|\\.data\\.rel\\.local|\\.tbss|\\.tdata)[ \t]*$")
    continue()
  endif()
  string(STRIP "${CMAKE_MATCH_1}" name)
  if(name MATCHES "^__" OR name MATCHES "^guard variable for " OR name MATCHES "^\\.")
    continue()
  endif()
  string(REGEX REPLACE "^.*::" "" name "${name}")
  list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
if(NOT names)
  message(FATAL_ERROR "no global records found in ${LIBRARY}")
endif()

set(missing "")
foreach(name ${names})
  if(NOT listing MATCHES "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)")
    string(APPEND missing "  ${name}\n")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "global records of ${LIBRARY} not listed in ${LIST}:\n${missing}")
endif()
list(LENGTH names count)
message(STATUS "${count} global records, every one listed in ${LIST}")
