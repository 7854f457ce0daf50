# The two commands of the README: `make run` and `make test`. Each does its own set-up, only when needed.
BUILD ?= build
JOBS ?= $(shell nproc)
SETUP_INPUTS := tools/setup.sh $(wildcard tools/packages/*.txt) $(wildcard tools/*/package-lock.json)

.PHONY: run test build setup bench format check-deep

run: build
	$(BUILD)/brioluz $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

setup: $(BUILD)/.setup-done

$(BUILD)/.setup-done: $(SETUP_INPUTS)
	bash tools/setup.sh
	mkdir -p $(BUILD) && touch $@

$(BUILD)/build.ninja: $(BUILD)/.setup-done
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The long checks, in a folder of their own: the engine, the app and the tests built with AddressSanitizer
# and UBSan; every unit test and flow, 100,000 monkey events on two phones (10 runs of 10,000) and the kill
# test at 1,000 kills (8 parts of 125). A failing monkey run prints its seed and the event it died at.
DEEP ?= build-deep
check-deep: setup
	cmake -S . -B $(DEEP) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIOLUZ_SANITIZE=ON \
	    -DBRIOLUZ_MONKEY_RUNS=5 -DBRIOLUZ_MONKEY_EVENTS=10000 -DBRIOLUZ_KILL_PARTS=8 -DBRIOLUZ_KILLS_PER_PART=125
	cmake --build $(DEEP) -j $(JOBS)
	@start=$$(date +%s); \
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir $(DEEP) --output-on-failure -j $(JOBS) $(CTEST_ARGS); status=$$?; \
	echo "== check-deep: $$(( $$(date +%s) - start )) s"; \
	grep -h -E "^monkey: |^kill test, |^  [0-9]+ (during|x) " $(DEEP)/Testing/Temporary/LastTest.log; \
	exit $$status
