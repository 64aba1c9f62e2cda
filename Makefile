# Touchline: the two commands a fresh Debian 12 machine needs.
#   make run    install what is missing, build, start the game   (ARGS="--headless ..." to pass options)
#   make test   install what is missing, build, run every test, plain and under ASan+UBSan
# Also: make build, make bench, make clean, make fuzz (the save-file reader under libFuzzer
# for FUZZ_SECONDS, default 60; not part of make test).
BUILD ?= build
# Warnings are errors in CI (CI=true) and whenever WERROR=ON is given.
WERROR ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS = -G Ninja -DTOUCHLINE_WERROR=$(WERROR)
CTEST_FLAGS = --output-on-failure --timeout 600 -j $(shell nproc)

.PHONY: deps build run test test-plain test-asan bench fuzz clean

deps:
	@bash scripts/deps.sh

build: deps
	@cmake -S . -B $(BUILD)/release $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD)/release
	@ln -sf $(BUILD)/release/compile_commands.json compile_commands.json

run: build
	$(BUILD)/release/touchline $(ARGS)

test: deps test-plain test-asan

test-plain: build
	cd $(BUILD)/release && ctest $(CTEST_FLAGS)

test-asan: deps
	@cmake -S . -B $(BUILD)/asan $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
		-DTOUCHLINE_SANITIZE=ON -DTOUCHLINE_BENCH=OFF >/dev/null
	@cmake --build $(BUILD)/asan
	cd $(BUILD)/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest $(CTEST_FLAGS)

bench: build
	@for b in $(BUILD)/release/bench_*; do echo "== $$(basename $$b)"; $$b || exit 1; done

FUZZ_SECONDS ?= 60
fuzz:
	@bash scripts/deps.sh fuzz
	@BUILD=$(BUILD) bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) compile_commands.json
