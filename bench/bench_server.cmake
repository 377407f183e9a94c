# A program printing its figures (the load is the server's own program under concurrent clients).
gloomhop_bench(bench_server DEPS server test_server_support PkgConfig::CPP_HTTPLIB)
target_compile_definitions(bench_server PRIVATE GLOOMHOP_SERVER_PROGRAM="$<TARGET_FILE:gloomhop-server>")
add_dependencies(bench_server gloomhop-server)
