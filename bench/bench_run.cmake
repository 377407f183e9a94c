gloomhop_bench(bench_run DEPS game_app)
