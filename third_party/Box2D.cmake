# Builds the physics engine in third_party/box2d and names it box2d::box2d.
#
# The engine is built from its sources with the game, not taken from the system, so that every build of
# the game (the player's, the server's that verifies their replays) steps the same physics code: a
# distribution's other version or build of Box2D would make an honest replay play out differently.
#
# Under clang the engine is a project of its own built with GCC when GCC is there: clang 16 compiles the
# distance joint's velocity solver, the hottest function of a run (a fifth of a headless run's time),
# about 1.7 times slower, and the two compilers' code gives the same results (IEEE single precision, no
# fused multiply-add on x86-64's base instruction set). The sanitizer and fuzzing builds keep their flags
# to the game's own code either way.
set(box2d_dir ${CMAKE_CURRENT_LIST_DIR}/box2d)
find_program(GLOOMHOP_BOX2D_GXX NAMES g++ DOC "The GCC that builds Box2D when the game is built with clang")

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND GLOOMHOP_BOX2D_GXX)
  include(ExternalProject)
  set(box2d_build_dir ${PROJECT_BINARY_DIR}/third_party/box2d-gcc)
  set(box2d_library ${box2d_build_dir}/libbox2d.a)
  ExternalProject_Add(box2d_with_gcc
    SOURCE_DIR ${box2d_dir}
    BINARY_DIR ${box2d_build_dir}
    CMAKE_ARGS -G Ninja -DCMAKE_CXX_COMPILER=${GLOOMHOP_BOX2D_GXX} -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    BUILD_ALWAYS ON  # its own Ninja decides what is out of date
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${box2d_library})
  add_library(box2d STATIC IMPORTED GLOBAL)
  set_target_properties(box2d PROPERTIES IMPORTED_LOCATION ${box2d_library})
  target_include_directories(box2d SYSTEM INTERFACE ${box2d_dir}/include)
  add_dependencies(box2d box2d_with_gcc)
else()
  add_subdirectory(${box2d_dir} ${PROJECT_BINARY_DIR}/third_party/box2d)
endif()
add_library(box2d::box2d ALIAS box2d)
