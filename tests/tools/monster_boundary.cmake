# The boundary between the game and the stage objects: every game header a
# file under monsters/ includes must be listed in game/game_services.h (or be
# that header). Fails, naming each file and header, when one is not, so a new
# reverse dependency shows and gets added to the list on purpose.
#   cmake -DSOURCE_DIR=<tree> -P monster_boundary.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not set")
endif()

file(READ "${SOURCE_DIR}/game/game_services.h" services)
string(REGEX MATCHALL "#include \"game/[^\"]+\"" listed "${services}")
set(allowed "game/game_services.h")
foreach(line ${listed})
  string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" header "${line}")
  list(APPEND allowed "${header}")
endforeach()

file(GLOB_RECURSE sources "${SOURCE_DIR}/monsters/*.h" "${SOURCE_DIR}/monsters/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "no files under ${SOURCE_DIR}/monsters")
endif()
set(faults "")
foreach(source ${sources})
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"game/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    list(FIND allowed "${header}" at)
    if(at EQUAL -1)
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
      string(APPEND faults "  ${name} includes ${header}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "monsters/ includes game headers not listed in game/game_services.h:\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files under monsters/ include only the game headers game_services.h lists")
