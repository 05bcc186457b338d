# The two entry points a new user needs: `make play` and `make test`.
BUILD_DIR ?= build
CMAKE_FLAGS ?=

.PHONY: deps configure build play test test-sanitize bench clean

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

play: build
	$(BUILD_DIR)/ninefold play

# Tests are headless; the one that opens a real window gets a virtual X display when there is none
# (looked for when the tests run, since install-deps may have just installed it). Tests that name no
# save folder get an empty one of the run's own instead of the user's saves.
RUN_CTEST = export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy && \
	rm -rf test-saves && mkdir test-saves && export XDG_DATA_HOME="$$PWD/test-saves" && \
	if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then \
	  xvfb-run -a ctest --output-on-failure -j $$(nproc); \
	else \
	  ctest --output-on-failure -j $$(nproc); \
	fi

test: build
	cd $(BUILD_DIR) && $(RUN_CTEST)

# The same suite built by clang under AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
# Any report fails the test it came from; the leaks of system libraries that live until exit are
# listed in tools/lsan.supp. The options are set for the build too: test discovery runs the tests.
# The GL driver is preloaded so that it is still mapped when the leaks are counted (see lsan.supp).
SANITIZE_DIR ?= build-sanitize
SANITIZE_ENV = export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0
KEEP_GL_DRIVER = gl_driver=$$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1) && \
	if [ -n "$$gl_driver" ]; then export LD_PRELOAD="$$gl_driver"; fi

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DNINEFOLD_SANITIZE=ON \
	  $(CMAKE_FLAGS) >/dev/null
	@$(SANITIZE_ENV) && cmake --build $(SANITIZE_DIR)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) && $(KEEP_GL_DRIVER) && $(RUN_CTEST)

bench: build
	$(BUILD_DIR)/ninefold_bench

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
