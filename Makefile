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

# Tests labelled `long` (real-time window sessions of minutes) are left to their own targets.
test: build
	@cd build && ctest -j $(JOBS) --output-on-failure -LE long

# make test-window: the long real-time session in a real window under Xvfb (about 4.5 minutes).
.PHONY: test-window
test-window: build
	@cd build && ctest --output-on-failure -L long

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && ctest -j $(JOBS) --output-on-failure

# make bench: optimised build, benchmark suites and whole-game runs; out/bench.json and a table.
bench: deps
	@bench/run

# make golden: rewrites tests/desktop/golden/whole_game.trace, the whole-game trace `make test`
# compares against; the step after a reviewed change to what the game does.
.PHONY: golden
golden: build
	@cmake --build build --target bf_golden

# make assets-sheet: build/assets-sheet.png, every picture of the generated pack with its name.
# make assets-full: the full-colour pack in build/assets-full, pictures as heavy as painted art.
# make assets-zip: build/assets.zip, the whole pack in one file (the runner's --assets-zip).
.PHONY: assets-sheet assets-full assets-zip
assets-sheet: build
	@cmake --build build --target bf_assets_sheet

assets-full: build
	@cmake --build build --target bf_assets_full

assets-zip: build
	@cmake --build build --target bf_assets_zip

clean:
	rm -rf build build-sanitize build-tsan build-release build-arm64 build-armhf build-libcxx build-device out

# make build-device: the library alone as an app's native build makes it (scripts/device-app adds
# this tree with add_subdirectory; each dependency handed in as a CMake package, no pkg-config), in
# build-device/; checks no development program's library was looked up and what the library needs.
.PHONY: build-device
build-device: deps
	@scripts/build-device

# make test-damage: every frame of the longest walkthrough drawn over the last one against the
# whole frame, byte for byte, at 480 x 720 and 1080 x 2400 (make test plays it at small sizes).
.PHONY: test-damage
test-damage: deps
	@cmake --preset release >/dev/null
	@cmake --build build-release -j $(JOBS) --target hardening_tests
	@BF_DAMAGE_SIZES=480x720,1080x2400 build-release/bin/hardening_tests --gtest_brief=1 --gtest_filter='Sizes/Damage.*'

# --- hardening -------------------------------------------------------------------------------
# make test-tsan: frames drawn in bands beside the decoders (the intro), the texture cache, the photo's background write, the bridge and store suites, the host-load and kill tests, the audio thread's pulls and the whole-game
# walkthrough (its simulated host delivers on its own thread) under ThreadSanitizer.
.PHONY: test-tsan
TSAN_TESTS := ^(DamageShort|Deliveries|CaptureTest|FrameTime|EmbeddingApi|TexturesTest|IncomingMessages|OutgoingMessages|BridgeThreads|Registry|Utf16|Store|KilledWriter|BrokenStore|HostLoad|RealTime|FullDisk|LockedStore|DamagedLog)[.]|^desktop[.]walkthrough[.]whole_game$$
test-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target platform_tests engine_tests hardening_tests desktop_tests sound_tests bobbinfair-desktop
	@cd build-tsan && TSAN_OPTIONS="halt_on_error=1 $(TSAN_OPTIONS)" ctest -j $(JOBS) --output-on-failure -R '$(TSAN_TESTS)'

# make fuzz: every fuzzer (clang, libFuzzer, ASan, UBSan) for FUZZ_SECONDS each; see fuzz/run.
FUZZ_SECONDS ?= 120
fuzz: deps
	@fuzz/run $(FUZZ_SECONDS)

# make soak: the long runs: SOAK_KILLS writer kills (each kill test), SOAK_MESSAGES host messages
# under load, SOAK_REPLAYS replays of the busiest level. Each prints its figures.
SOAK_KILLS ?= 300
SOAK_MESSAGES ?= 50000
SOAK_REPLAYS ?= 500
soak: build
	@BF_STORE_KILLS=$(SOAK_KILLS) build/bin/engine_tests --gtest_brief=1 --gtest_filter='Store.AWriteThatReturned*'
	@BF_STORE_KILLS=$(SOAK_KILLS) BF_HOST_MESSAGES=$(SOAK_MESSAGES) BF_CHURN_REPLAYS=$(SOAK_REPLAYS) \
	  build/bin/hardening_tests --gtest_brief=1 --gtest_filter='KilledWriter.*:HostLoad.*:SceneChurn.*'

# --- other processors and another C++ runtime --------------------------------------------------
# make test-arm64, make test-armhf: every suite cross-built with Debian's compilers for 64-bit and
# 32-bit ARM and run under qemu-user (the walkthroughs, the killed writer and the JVM tests too).
# make test-libcxx: every suite built by clang against libc++, with GoogleTest built from Debian's
# sources against it. Each has its own build folder; scripts/install-deps installs what it needs
# on first use.
.PHONY: test-arm64 test-armhf test-libcxx
test-arm64 test-armhf: test-%: deps
	@scripts/install-deps $*
	@cmake --preset $* >/dev/null
	@cmake --build build-$* -j $(JOBS)
	@cd build-$* && ctest -j $(JOBS) --output-on-failure

LIBCXX_GTEST := build-libcxx/googletest
test-libcxx: deps
	@scripts/install-deps libcxx
	@[ -f $(LIBCXX_GTEST)/installed ] || { \
	  cmake -S /usr/src/googletest -B $(LIBCXX_GTEST)/build -G Ninja --toolchain $(CURDIR)/cmake/clang-libcxx.cmake \
	    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_INSTALL_PREFIX=$(CURDIR)/$(LIBCXX_GTEST) >/dev/null && \
	  cmake --build $(LIBCXX_GTEST)/build -j $(JOBS) && cmake --install $(LIBCXX_GTEST)/build >/dev/null && \
	  touch $(LIBCXX_GTEST)/installed; }
	@cmake --preset libcxx >/dev/null
	@cmake --build build-libcxx -j $(JOBS)
	@cd build-libcxx && ctest -j $(JOBS) --output-on-failure -LE long
