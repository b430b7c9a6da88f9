# One entry point: `make run` builds and starts the browser from a ready
# installation folder; `make dist` lays out the installer and its data set;
# `make deb` makes the Debian package;
# `make test` installs what is missing, builds and runs every test under
# virtual displays.
# SANITIZE=1 builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own folder: `make test SANITIZE=1`.
ifdef SANITIZE
BUILD ?= build-sanitize
else
BUILD ?= build
endif
JOBS ?= $(shell nproc)
# Window tests mostly wait on the display and the engine's processes: one
# more at a time than there are cores keeps both cores busy.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + 1 )))
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DKELVORANT_WERROR=ON
endif
ifdef SANITIZE
CMAKE_FLAGS += -DKELVORANT_SANITIZE=ON
# The toolkit and the engine are not built with the sanitizers and keep
# allocations for the life of the process, so leak reports are theirs, not
# ours; every other finding stops the test that caused it.
export ASAN_OPTIONS = detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS = print_stacktrace=1:halt_on_error=1
endif

.PHONY: all deps configure build run dist deb deb-check test bench clean screenshots fuzz

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The installation folder: the program beside config/, imgs/, Bookmarks/ and
# the help text, laid out from assets/ by the build.
run: build
	cd "$(BUILD)/Kelvorant" && "./Kelvorant b16"

# The installer's data set: setup beside data/pak0.pak .. data/pak20.pak, made
# from this build, in $(BUILD)/dist. Run setup from that folder.
dist: configure
	@cmake --build $(BUILD) --target dist -j $(JOBS)

# The package's own test (label "package") waits for `make deb-check`.
test: build
	@scripts/run-tests.sh $(BUILD) $(TEST_JOBS) --output-on-failure --timeout 300 -LE package

# The Debian package, $(BUILD)/dist/kelvorant_<version>_<arch>.deb, made by
# CPack from this build: `sudo apt install ./build/dist/kelvorant_*.deb`.
# Installs the tools it needs first (packaging/install-tools.sh).
deb: deps
	@packaging/install-tools.sh
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cmake --build $(BUILD) --target package_files -j $(JOBS)
	@cd $(BUILD) && cpack --config CPackConfig.cmake

# The package checked as CI checks it: lintian, the desktop entry and the
# metainfo validated, the package unpacked and its launcher run.
deb-check: deb
	@packaging/check.sh $(BUILD)

# The start-up benchmark runs the program beside its two floors (a plain GTK
# window with a text entry, a WebKitGTK window with the page) and surf under
# its own virtual display, STARTUP_RUNS times each (in turn); surf is only
# installed when asked: `make bench INSTALL_SURF=1`. Without surf it prints no
# figures against it.
STARTUP_RUNS ?= 9
bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
ifdef INSTALL_SURF
	@command -v surf >/dev/null || apt-get install -y surf
endif
	@# Every benchmark runs, whatever an earlier one measured; make fails at the
	@# end if any missed a target. The fetcher's, the completion's and the
	@# start-up benchmarks run windows: a virtual display.
	@missed=""; \
	echo "== $(BUILD)/bench/bench_history"; \
	$(BUILD)/bench/bench_history || missed="$$missed bench_history"; \
	echo "== $(BUILD)/bench/bench_fetch"; \
	xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/bench/bench_fetch || missed="$$missed bench_fetch"; \
	echo "== $(BUILD)/bench/bench_completion"; \
	xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/bench/bench_completion || missed="$$missed bench_completion"; \
	echo "== $(BUILD)/bench/bench_startup"; \
	xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/bench/bench_startup "$(BUILD)/Kelvorant" $(STARTUP_RUNS) \
	  || missed="$$missed bench_startup"; \
	if [ -n "$$missed" ]; then echo "== targets missed in:$$missed"; exit 1; fi

clean:
	rm -rf $(BUILD)

# Pictures of both windows at each interface level, of the tool windows and of
# setup's pages, for a look after layout changes.
screenshots: build dist
	@cmake --build $(BUILD) --target window_gallery tool_window_gallery -j $(JOBS)
	@scripts/screenshots.sh $(BUILD)

# libFuzzer targets for every reader of outside bytes (fuzz/), built with clang
# and the sanitizers in their own folder; each runs FUZZ_SECONDS (CI: a few).
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S fuzz -B $(BUILD)/fuzz >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS)
	@scripts/fuzz.sh $(BUILD)/fuzz $(FUZZ_SECONDS)
