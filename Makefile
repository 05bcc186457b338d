# The two entry points a new user needs: `make play` and `make test`.
BUILD_DIR ?= build
CMAKE_FLAGS ?=

.PHONY: deps configure build play test bench clean

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

play: build
	$(BUILD_DIR)/ninefold play

# Tests are headless; the one that opens a real window gets a virtual X display when there is none
# (looked for when the tests run, since install-deps may have just installed it).
test: build
	cd $(BUILD_DIR) && export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy && \
	if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then \
	  xvfb-run -a ctest --output-on-failure -j $$(nproc); \
	else \
	  ctest --output-on-failure -j $$(nproc); \
	fi

bench: build
	$(BUILD_DIR)/ninefold_bench

clean:
	rm -rf $(BUILD_DIR)
