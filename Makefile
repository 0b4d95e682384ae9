# The two commands of the README, plus the conveniences around them.
# Everything goes through CMake presets; `make test` and `make run` install what is missing first.

JOBS ?= $(shell nproc)
CTEST_JOBS ?= $(JOBS)

.PHONY: all deps dev test run asan asan-test release bench fuzz clean

all: dev

deps:
	@scripts/install-deps

dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

test: dev
	ctest --preset dev -j $(CTEST_JOBS)

run: dev
	@scripts/run-game

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

asan-test: asan
	ctest --preset asan-unit -j $(CTEST_JOBS)

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Benchmarks run from the optimised release build.
bench: release
	@scripts/run-benchmarks

# Each libFuzzer target for FUZZ_SECONDS (default 30) seconds.
FUZZ_SECONDS ?= 30
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzzers

clean:
	rm -rf build
