# The two everyday commands: `make play` and `make test`. Each installs what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps play test bench asan-test screenshot format clean

all: test

deps:
	@bash scripts/install-deps

build/dev/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset dev

build/release/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset release

build/asan/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset asan

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tumblix
	./build/release/app/tumblix $(ARGS)

test: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
