# Front door: make test, make bench, make play, make sanitize via SANITIZE=1, make fuzz.
# TOOLCHAIN=clang (or CXX=clang++) builds with Debian's clang in its own build folders.
BUILD_TYPE ?= Release
SANITIZE ?= 0
JOBS ?= $(shell nproc)
ifneq ($(findstring clang,$(CXX)),)
TOOLCHAIN ?= clang
endif
TOOLCHAIN ?= gcc
ifeq ($(TOOLCHAIN),clang)
COMPILERS := -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
TOOLCHAIN_DIR := clang-
else ifeq ($(TOOLCHAIN),gcc)
COMPILERS :=
TOOLCHAIN_DIR :=
else
$(error TOOLCHAIN must be gcc or clang)
endif
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build/$(TOOLCHAIN_DIR)sanitize
else
BUILD_DIR ?= build/$(TOOLCHAIN_DIR)$(shell echo $(BUILD_TYPE) | tr A-Z a-z)
endif
ifeq ($(SANITIZE),1)
# The browser and package tests run no sanitized code: the plain build's run covers them.
CTEST_ARGS := -LE unsanitized
TEST_ENV := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan-system-libraries.supp:print_suppressions=0
endif
# make fuzz: each libFuzzer target runs this long (seconds); findings land in build/fuzz/findings.
FUZZ_SECONDS ?= 60
FUZZ_DIR ?= build/fuzz

PREFIX ?= /usr/local

.PHONY: deps configure build test bench fuzz player play assets install dist deb web web-serve clean

deps:
	@scripts/install-deps test

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(COMPILERS) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DPV_SANITIZE=$(SANITIZE) -DPV_PLAYER_ONLY=OFF >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The web build is made too when emscripten is here, so the browser tests play the current code
# (not for the sanitizer build, whose run leaves the browser tests out). The two are built side by
# side, sharing JOBS through make's job server: each one's compiles fill the other's waits (its
# links, a library its programs need, the web build's setup).
ifeq ($(SANITIZE),1)
TEST_BUILDS := test-native
else ifneq ($(shell command -v emcc),)
TEST_BUILDS := test-native test-web
else
TEST_BUILDS := test-native test-no-web
endif
test: configure
	@$(MAKE) --no-print-directory -j $(JOBS) $(TEST_BUILDS)
	@cd $(BUILD_DIR) && JOBS=$(JOBS) $(TEST_ENV) ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

.PHONY: test-native test-web test-no-web
test-native:
	+@cmake --build $(BUILD_DIR)
test-web:
	+@JOBS=$(JOBS) scripts/build-web
test-no-web:
	@echo "web: no emscripten (make deps installs it): no web build, the browser tests are skipped"

bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@scripts/run-benchmarks $(BUILD_DIR)

# Every libFuzzer target for FUZZ_SECONDS, JOBS at a time; fails on any finding.
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPV_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) --target fuzz-targets -j $(JOBS)
	@scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS) $(JOBS)

# Redraws every picture, font, layout file and sound into assets/ (needs Cairo, FreeType, lame).
assets: configure
	@cmake --build $(BUILD_DIR) --target assetgen -j $(JOBS)
	@$(BUILD_DIR)/tools/assetgen/assetgen --out assets --icons packaging/icons

# The desktop player alone, with only what it needs installed. A fresh build folder is set up
# for the player only; one that make test set up keeps everything (the player is built alike).
player:
	@scripts/install-deps play
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) $(COMPILERS) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DPV_SANITIZE=$(SANITIZE) -DPV_PLAYER_ONLY=ON >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target pondervale

# The desktop player; PLAY_ARGS passes options (e.g. PLAY_ARGS="--scale 1.5").
play: player
	@$(BUILD_DIR)/apps/pondervale/pondervale $(PLAY_ARGS)

# The program (PREFIX/games), its assets (PREFIX/share/games/pondervale), desktop file, icons,
# metainfo and man page under PREFIX (default /usr/local), as the Debian package lays them out;
# DESTDIR stages them elsewhere (make install DESTDIR=/tmp/stage PREFIX=/usr).
install: player
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The source tarball of the last commit, from git: build/pondervale-VERSION.tar.xz.
dist:
	@scripts/dist build

# The Debian packages pondervale and pondervale-data (and -dbgsym), built with dpkg-buildpackage
# from the source tarball of the last commit, into build/deb; lintian's verdict follows.
deb:
	@scripts/install-deps deb
	@changes=$$(JOBS=$(JOBS) scripts/build-deb "$$(scripts/dist build)" build/deb) && echo "deb: $$changes" && \
		lintian -I --pedantic "$$changes" && echo "deb: lintian is done"

# The game as WebAssembly with its page, in build/web/site (needs emscripten: make deps).
web: deps
	+@JOBS=$(JOBS) scripts/build-web

# Serves the built page on this machine (compressed, cached, with its security headers:
# docs/web.md); WEB_PORT picks the port.
WEB_PORT ?= 8080
web-serve: web
	@scripts/web-serve --port $(WEB_PORT) --bind 127.0.0.1 --directory build/web/site

clean:
	rm -rf build
