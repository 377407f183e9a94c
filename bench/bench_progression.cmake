gloomhop_bench(bench_progression DEPS game_app)
