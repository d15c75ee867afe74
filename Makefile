# The two everyday commands: `make play` and `make test`. Each installs what is missing first.
# CMAKE_ARGS go to every configure step; with CI set they turn on warnings as errors (see below).
JOBS ?= $(shell nproc)
ARGS ?=
CMAKE_ARGS ?=
# CI (the CI variable set) builds every preset with warnings as errors and precompiled test headers.
ifdef CI
CMAKE_ARGS += -DTUMBLIX_WERROR=ON -DTUMBLIX_TEST_PCH=ON
endif

.PHONY: all deps play test shuffle-test bench bench-build check-release-symbols asan-test tsan-test screenshot format clean

all: test

deps:
	@bash scripts/install-deps

play: deps
	cmake --preset release $(CMAKE_ARGS)
	cmake --build --preset release -j $(JOBS) --target tumblix
	./build/release/app/tumblix $(ARGS)

test: deps
	cmake --preset dev $(CMAKE_ARGS)
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev

# Every test program of the dev build once, whole, in shuffled order (after `make test`; builds nothing).
shuffle-test:
	bash scripts/run-shuffled build/dev

asan-test: deps
	cmake --preset asan $(CMAKE_ARGS)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The test programs that use threads, under ThreadSanitizer.
tsan-test: deps
	cmake --preset tsan $(CMAKE_ARGS)
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

# The optimised game and every benchmark, compiled and not run.
bench-build: deps
	cmake --preset release $(CMAKE_ARGS)
	cmake --build --preset release -j $(JOBS)

# The release executable holds no developer-tool code (after `make bench-build` or `make play`; builds nothing).
check-release-symbols:
	bash scripts/check-release-symbols build/release/app/tumblix

bench: bench-build
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
