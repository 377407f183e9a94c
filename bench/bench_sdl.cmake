gloomhop_bench(bench_sdl DEPS platform_sdl)
