# Kestrion: the two set-up commands (make run, make test) and a few more.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
FUZZ_SECONDS ?= 60
# Options for every benchmark program, e.g. BENCH_ARGS="--benchmark_repetitions=5
# --benchmark_enable_random_interleaving=true" for ratios from interleaved medians.
BENCH_ARGS ?=
# The instrumented build: clang++ with AddressSanitizer, UBSan and libFuzzer's coverage hooks. It
# builds both the sanitizer test run and the fuzz targets.
CHECK_BUILD ?= build-check
CHECK_CMAKE_ARGS ?=
# make run opens the demo sales application's dictionary unless told otherwise.
RUN_ARGS   ?= $(CURDIR)/examples/demo/ABDICC.DAT
# make run-app runs the demo sales application on its embedded database, made the first time and
# filled from the demo's CSV files (NAME.csv into the data file NAME).
DEMO       := $(CURDIR)/examples/demo
DEMO_DB    := $(DEMO)/DATOS/AB.db

.PHONY: all deps configure build run run-app test bench check-configure check-build sanitize-test fuzz fuzz-build fuzz-check clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target kestrion
	$(BUILD)/app/kestrion $(RUN_ARGS)

run-app: configure
	cmake --build $(BUILD) -j $(JOBS) --target kestrion-run kestrion-cli
	@if [ ! -f $(DEMO_DB) ]; then \
	  $(BUILD)/app/kestrion-cli data create $(DEMO)/ABDICC.DAT --cmdline "DATABASE='$(DEMO_DB)'" || exit 1; \
	  for csv in $(DEMO)/*.csv; do \
	    [ -f "$$csv" ] || continue; \
	    $(BUILD)/app/kestrion-cli data import $(DEMO)/ABDICC.DAT "$$csv" --file "$$(basename "$$csv" .csv)" \
	      --cmdline "DATABASE='$(DEMO_DB)'" || { rm -f $(DEMO_DB)*; exit 1; }; \
	  done; \
	fi
	$(BUILD)/app/kestrion-run $(DEMO)/VENTAS.ZRA AB

# Builds the test programs and the programs they start (no benchmarks), then runs every test.
test: configure
	cmake --build $(BUILD) -j $(JOBS) --target kestrion_test_programs
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: configure
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b $(BENCH_ARGS); done

$(CHECK_BUILD)/build.ninja:
	cmake -S . -B $(CHECK_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DKESTRION_FUZZ=ON -DKESTRION_BENCH=OFF $(CHECK_CMAKE_ARGS)

check-configure: deps $(CHECK_BUILD)/build.ninja

# Both halves of the instrumented build at once: test programs and fuzz targets.
check-build: check-configure
	cmake --build $(CHECK_BUILD) -j $(JOBS) --target kestrion_test_programs kestrion_fuzz_targets

# Every test, built with AddressSanitizer and UBSan.
sanitize-test: check-configure
	cmake --build $(CHECK_BUILD) -j $(JOBS) --target kestrion_test_programs
	cd $(CHECK_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The fuzz targets (fuzz/): libFuzzer over the libraries free of Qt, in the instrumented build.
fuzz-build: check-configure
	cmake --build $(CHECK_BUILD) -j $(JOBS) --target kestrion_fuzz_targets

# Each target fuzzed for FUZZ_SECONDS, one after the other.
fuzz: fuzz-build
	scripts/fuzz-run $(CHECK_BUILD) $(FUZZ_SECONDS)

# Each target run over its seed corpus and fuzzed for a few seconds (CI).
fuzz-check: fuzz-build
	scripts/fuzz-run $(CHECK_BUILD) --check

clean:
	rm -rf $(BUILD) $(CHECK_BUILD)
