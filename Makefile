# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all run test sanitize fuzz bench deps test-deps configure build clean format

all: build

deps:
	@scripts/ensure-deps.sh

test-deps:
	@scripts/ensure-deps.sh test

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Starts the program on the demo league, making the league first when it is missing; only
# the two programs are built for it.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target vevuz1 vevuz1-mkleague
	@$(BUILD)/vevuz1 --demo

# Every test, then every fuzz target on its seed corpus (the inputs that once found a fault
# are kept there, so a fault that comes back fails here).
test: test-deps build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@scripts/run-fuzz.sh 0

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@scripts/sanitize.sh

# Every fuzz target for ten minutes (FUZZ_SECONDS to change it).
FUZZ_SECONDS ?= 600
fuzz:
	@scripts/run-fuzz.sh $(FUZZ_SECONDS)

bench: build
	@$(BUILD)/vevuz1_bench

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD)
