# A program printing its figures: the game's check of replays on its own, and gloomhop-server playing them
# beside the load of plain reports.
gloomhop_bench(bench_verify DEPS server_verify test_bot_runs test_server_support PkgConfig::CPP_HTTPLIB)
target_compile_definitions(bench_verify PRIVATE GLOOMHOP_SERVER_PROGRAM="$<TARGET_FILE:gloomhop-server>")
add_dependencies(bench_verify gloomhop-server)
