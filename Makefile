# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all run test sanitize fuzz bench deps test-deps configure build clean format \
	install uninstall package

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

# The programs, their manual pages, bash completions and documentation under PREFIX, with
# DESTDIR in front when given (a staging folder); the programs stripped.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# Removes the files the last install from this build folder put in place (the same DESTDIR
# given again), and the documentation's folder.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing was installed from $(BUILD)" >&2; exit 1; }
	@sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -d '\n' rm -f --
	@for dir in $$(sed -n 's|/share/doc/vevuz1/.*|/share/doc/vevuz1|p' $(BUILD)/install_manifest.txt | sort -u); do \
	  rmdir -- "$(DESTDIR)$$dir/docs" "$(DESTDIR)$$dir" 2>/dev/null || true; done
	@rm -f $(BUILD)/install_manifest.txt

# The Debian package: $(BUILD)/vevuz1_1.90_ARCH.deb, for `apt install ./$(BUILD)/vevuz1_*.deb`.
package: build
	@scripts/ensure-deps.sh package
	@cmake --build $(BUILD) --target package

bench: build
	@$(BUILD)/vevuz1_bench

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD)
