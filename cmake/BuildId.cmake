# Run at every build (cmake -P): writes OUT with GLOOMHOP_BUILD_ID, the source tree's commit ("-dirty"
# with changes not yet committed), or "" outside a git checkout. The file is only rewritten when the
# id changes, so an unchanged tree rebuilds nothing.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed)
  set(id "")
endif()
set(text "#pragma once\n// Written by cmake/BuildId.cmake: the commit this build was made from.\n#define GLOOMHOP_BUILD_ID \"${id}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
