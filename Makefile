# Kestrion: the two set-up commands (make run, make test) and a few more.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= 2
CMAKE_ARGS ?=
FUZZ_SECONDS ?= 60
# Options for every benchmark program, e.g. BENCH_ARGS="--benchmark_repetitions=5
# --benchmark_enable_random_interleaving=true" for ratios from interleaved medians.
BENCH_ARGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_CMAKE_ARGS ?=
# make run opens the demo sales application's dictionary unless told otherwise.
RUN_ARGS   ?= $(CURDIR)/examples/demo/ABDICC.DAT

.PHONY: all deps configure build run test bench fuzz fuzz-build fuzz-check clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/kestrion $(RUN_ARGS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b $(BENCH_ARGS); done

# The fuzz targets (fuzz/) in a build of their own: clang++, libFuzzer, ASan and UBSan, no Qt.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKESTRION_FUZZ=ON $(FUZZ_CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each target fuzzed for FUZZ_SECONDS, one after the other.
fuzz: fuzz-build
	scripts/fuzz-run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Each target run over its seed corpus and fuzzed for a few seconds (CI).
fuzz-check: fuzz-build
	scripts/fuzz-run $(FUZZ_BUILD) --check

clean:
	rm -rf $(BUILD)
