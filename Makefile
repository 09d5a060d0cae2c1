# Set-up and everyday commands. `make run` and `make test` install what is
# missing (Debian packages, with sudo when not root), build, and go.

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# What the program needs to build and run (`make run`, `make install`), and
# what the tests add: their peers and the test framework (`make test`).
PROGRAM_PACKAGES = g++ cmake make pkg-config libsdl2-dev libpng-dev libgif-dev zlib1g-dev console-data groff-base man-db \
           libzip-dev libavcodec-dev libavformat-dev libavutil-dev libswresample-dev libswscale-dev libdeflate-dev
TEST_PACKAGES = googletest libgtest-dev libgmock-dev libvterm-dev tmux ffmpeg gifsicle ansilove chromium time nodejs
PACKAGES = $(PROGRAM_PACKAGES) $(TEST_PACKAGES)
# Where `make install` puts the program and its manual page; DESTDIR is put
# in front of it, for packages.
PREFIX ?= /usr/local
DESTDIR ?=

# The fuzz targets: clang and its libFuzzer runtime (Debian 12's clang is
# clang 14). `make fuzz` installs them; FUZZ_SECONDS per target, FUZZ_TARGETS
# names some (default: all).
FUZZ_PACKAGES = clang libclang-rt-14-dev
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

ASAN_BUILD ?= build-asan

.PHONY: deps program-deps build program run test asan bench install fuzz clean

program-deps:
	$(MAKE) deps PACKAGES="$(PROGRAM_PACKAGES)"

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANSIREEL_TESTS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The program alone: no tests, no benchmarks, no test peers.
program: program-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANSIREEL_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target ansireel

run: program
	./$(BUILD)/ansireel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build directory of its own.
asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DANSIREEL_SANITIZE=ON -DANSIREEL_TESTS=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/ansireel_bench

fuzz:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANSIREEL_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target ansireel_fuzz
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Builds the program (no packages installed) and installs it with its
# manual page under $(DESTDIR)$(PREFIX).
install:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANSIREEL_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target ansireel
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
