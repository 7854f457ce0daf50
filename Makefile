# The two commands of the README: `make run` and `make test`. Each does its own set-up, only when needed.
BUILD ?= build
JOBS ?= $(shell nproc)
SETUP_INPUTS := tools/setup.sh $(wildcard tools/packages/*.txt) $(wildcard tools/*/package-lock.json)

.PHONY: run test build setup bench format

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
