# The two everyday commands: `make run` and `make test`.
# Both install what is missing first, so they work on a fresh Debian machine.

PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
# CI builds treat warnings as errors.
WERROR := $(if $(CI),ON,OFF)
# Extra arguments for the game, e.g. make run ARGS="--frames 300"
ARGS ?=

.PHONY: run test deps configure build build-game clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) -DTRAINARENA_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game and the libraries it links, nothing else (no tests, benchmarks or tools).
build-game: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target trainarena

run: build-game
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: starting the game headless."; \
	  $(BUILD_DIR)/bin/trainarena --headless $(ARGS); \
	else \
	  $(BUILD_DIR)/bin/trainarena $(ARGS); \
	fi

test: build
	@cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure

clean:
	rm -rf build
