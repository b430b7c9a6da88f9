# One entry point: `make run` builds and starts the browser from a ready
# installation folder; `make test` installs what is missing, builds and runs
# every test under a virtual display.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DKELVORANT_WERROR=ON
endif

.PHONY: all deps configure build run test bench clean screenshots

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

test: build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@# The fetcher's benchmark runs the program's windows: a virtual display.
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; \
	  xvfb-run -a -s "-screen 0 1280x1024x24" "$$b"; done

clean:
	rm -rf $(BUILD)

# Pictures of both windows at each interface level, for a look after layout changes.
screenshots: build
	@scripts/screenshots.sh $(BUILD)
