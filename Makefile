# make run: play the game (a window when a display is present, else the headless walkthrough).
# make test: install what is missing, build and run every suite through CTest.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps build run test test-sanitize bench fuzz soak clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@scripts/run $(ARGS)

test: build
	@cd build && ctest -j $(JOBS) --output-on-failure

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && ctest -j $(JOBS) --output-on-failure

# make bench: optimised build, benchmark suites and whole-game runs; out/bench.json and a table.
bench: deps
	@bench/run

clean:
	rm -rf build build-sanitize build-tsan build-release out
