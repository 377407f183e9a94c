# Shared helpers: every source folder is one static library made of the .cpp files it holds.

# Where an installed game keeps its files (bin/, share/gloomhop/assets/, share/applications/, ...).
include(GNUInstallDirs)
set(GLOOMHOP_ASSETS_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/gloomhop/assets")  # as the program looks for it
set(GLOOMHOP_APP_ID "io.github.gloomhop.Gloomhop")  # the desktop entry's, icon's and metadata's name
set(GLOOMHOP_ICON_DIR "${PROJECT_BINARY_DIR}/icons/hicolor")  # the icon theme folder the build paints
set(GLOOMHOP_ICON_SIZES 48 64 128 256 512)                     # in pixels, the sizes desktops use

function(gloomhop_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang takes a routine that starts a fresh copy of itself (`startRoutine(sweep())` at its end) for
    # endless recursion; the call only creates a suspended coroutine. GCC keeps the warning.
    target_compile_options(${target} PRIVATE -Wno-infinite-recursion)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 warns of overlapping memcpy inside libstdc++'s string concatenation, a false
    # alarm of that compiler; a plain Release build would print it for `"x" + str`.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(GLOOMHOP_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# gloomhop_library(NAME DEPS dep...) builds the folder's .cpp files into library NAME.
function(gloomhop_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    gloomhop_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# gloomhop_test(NAME DEPS dep...) builds the folder's .cpp files into one GoogleTest program.
function(gloomhop_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support test_assets_default GTest::gtest GTest::gmock
                                        GTest::gtest_main)
  gloomhop_warnings(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "GLOOMHOP_ASSETS=${PROJECT_SOURCE_DIR}/assets" TIMEOUT 600)
endfunction()

# gloomhop_fuzz_target(NAME SOURCE file.cpp DEPS dep...) adds a fuzz target for one reader of outside
# text: SOURCE defines LLVMFuzzerTestOneInput; its seeds are fuzz/corpus/NAME and the inputs that once
# made it fail are fuzz/regressions/NAME.
# - With GLOOMHOP_TESTS, every build gets NAME_replay, which feeds the seeds and the regressions to the
#   target (any compiler, no libFuzzer), and the test fuzz_NAME runs it: a fixed crash stays fixed.
# - With GLOOMHOP_FUZZ (clang only), fuzz_NAME is the libFuzzer program; scripts/fuzz.sh runs each one
#   for a bounded time.
function(gloomhop_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  set(regressions ${PROJECT_SOURCE_DIR}/fuzz/regressions/${name})
  if(GLOOMHOP_TESTS)
    add_executable(${name}_replay ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/fuzz/support/ReplayMain.cpp)
    target_link_libraries(${name}_replay PRIVATE ${ARG_DEPS})
    target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
    gloomhop_warnings(${name}_replay)
    add_test(NAME fuzz_${name} COMMAND ${name}_replay ${corpus} ${regressions})
    set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 120)
  endif()
  if(GLOOMHOP_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCE})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    gloomhop_warnings(fuzz_${name})
    set_property(GLOBAL APPEND PROPERTY GLOOMHOP_FUZZ_TARGETS fuzz_${name})
  endif()
endfunction()
