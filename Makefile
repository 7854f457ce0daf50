# The two commands of the README: `make run` and `make test`. Each does its own set-up, only when needed.
BUILD ?= build
JOBS ?= $(shell nproc)
SETUP_INPUTS := tools/setup.sh $(wildcard tools/packages/*.txt) $(wildcard tools/*/package-lock.json)

.PHONY: run test build setup bench format check-deep phone phone-arm64 phone-setup deb check-phone

run: build
	$(BUILD)/brioluz $(ARGS)

# Tests keep their temporary phones and files inside the build folder, so two checkouts never share them.
# ctest runs twice as many tests as there are jobs: the kill test and the tests that write files spend
# much of their time waiting for the disk and for the app they start, not on a core.
TEST_JOBS ?= $(shell echo $$(( 2 * $(JOBS) )))
test: build
	mkdir -p $(BUILD)/test-tmp
	TMPDIR=$(abspath $(BUILD))/test-tmp TEST_TMPDIR=$(abspath $(BUILD))/test-tmp/ \
	    ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS) $(CTEST_ARGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

setup: $(BUILD)/.setup-done

$(BUILD)/.setup-done: $(SETUP_INPUTS)
	bash tools/setup.sh
	mkdir -p $(BUILD) && touch $@

$(BUILD)/build.ninja: $(BUILD)/.setup-done
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The Linux-phone program (README, "On a Linux phone"): natively in $(BUILD), cross-built for arm64 in
# $(PHONE_BUILD) against a sysroot of Debian's arm64 packages; its resources come from the native build.
PHONE_BUILD ?= $(BUILD)/arm64
SYSROOT ?= $(BUILD)/sysroot-arm64
DEB_ARCH ?= arm64
PHONE_SETUP_INPUTS := tools/setup.sh tools/phone/packages.txt

phone-setup: $(BUILD)/.phone-setup-done

$(BUILD)/.phone-setup-done: $(PHONE_SETUP_INPUTS)
	bash tools/setup.sh tools/phone/packages.txt
	mkdir -p $(BUILD) && touch $@

phone: phone-setup build
	cmake --build $(BUILD) -j $(JOBS) --target brioluz-phone brioluz-png-diff brioluz-pointer

phone-arm64: phone-setup build
	bash tools/phone/make-sysroot.sh $(SYSROOT)
	mkdir -p $(PHONE_BUILD)
	ln -sfn $(abspath $(BUILD))/resources $(PHONE_BUILD)/resources
	cmake -S . -B $(PHONE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/aarch64-linux-gnu.cmake) -DBRIOLUZ_SYSROOT=$(abspath $(SYSROOT))
	cmake --build $(PHONE_BUILD) -j $(JOBS)

# An installable package of the phone program: arm64 by default, DEB_ARCH=amd64 for this machine.
deb: $(if $(filter amd64,$(DEB_ARCH)),phone,phone-arm64)
	bash tools/phone/make-deb.sh $(DEB_ARCH) $(if $(filter amd64,$(DEB_ARCH)),$(BUILD),$(PHONE_BUILD)) \
		$(BUILD)/resources $(BUILD)/deb

# The phone checks that need the cross build, a compositor, a private session bus or the package.
check-phone: phone deb
	bash tools/phone/check-phone.sh $(BUILD) $(PHONE_BUILD) $(BUILD)/deb

# The long checks, in a folder of their own: the engine, the app and the tests built with AddressSanitizer
# and UBSan; every unit test and flow, 100,000 monkey events on two phones (10 runs of 10,000) and the kill
# test at 1,000 kills (8 parts of 125). A failing monkey run prints its seed and the event it died at.
DEEP ?= build-deep
check-deep: setup
	cmake -S . -B $(DEEP) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIOLUZ_SANITIZE=ON \
	    -DBRIOLUZ_MONKEY_RUNS=5 -DBRIOLUZ_MONKEY_EVENTS=10000 -DBRIOLUZ_KILL_PARTS=8 -DBRIOLUZ_KILLS_PER_PART=125
	cmake --build $(DEEP) -j $(JOBS) --target all benchmarks
	mkdir -p $(DEEP)/test-tmp
	@start=$$(date +%s); \
	TMPDIR=$(abspath $(DEEP))/test-tmp TEST_TMPDIR=$(abspath $(DEEP))/test-tmp/ \
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir $(DEEP) --output-on-failure -j $(JOBS) $(CTEST_ARGS); status=$$?; \
	echo "== check-deep: $$(( $$(date +%s) - start )) s"; \
	grep -h -E "^monkey: |^kill test, |^  [0-9]+ (during|x) " $(DEEP)/Testing/Temporary/LastTest.log; \
	exit $$status
