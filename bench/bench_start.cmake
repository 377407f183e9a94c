gloomhop_bench(bench_start DEPS game_app)
# BM_ProcessStart launches the program of this build.
target_compile_definitions(bench_start PRIVATE GLOOMHOP_PROGRAM="$<TARGET_FILE:gloomhop>")
add_dependencies(bench_start gloomhop)
