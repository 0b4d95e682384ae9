# The two commands of the README, plus the conveniences around them.
# Everything goes through CMake presets; `make test` and `make run` install what is missing first.

JOBS ?= $(shell nproc)
CTEST_JOBS ?= $(JOBS)

.PHONY: all deps dev test run asan asan-test release bench fuzz web web-serve web-test clean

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

# The browser build: the native build's art and configuration archive, the web libraries from
# Debian's sources (once), then the page in build/web/page.
web:
	@scripts/install-deps --web
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS) --target slots_art slots_content slots-timeserver
	@scripts/build-web-deps
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# Serves the page on 127.0.0.1 with the time servers beside it and prints the URL.
web-serve: web
	@scripts/web-serve

# Headless Chromium plays the page (scripts/web-test says what it checks).
web-test: web
	@scripts/web-test

clean:
	rm -rf build
