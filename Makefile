# Thin wrapper over the CMake presets. `make play` builds and starts the game
# under Wine; `make test` builds both trees and runs every test.
SHELL := /bin/bash
JOBS ?= $(shell nproc)

BUILD_PACKAGES := cmake make g++ googletest libgtest-dev libbenchmark-dev \
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 mingw-w64-tools clang libclang-rt-14-dev \
  libfreetype-dev libpng-dev
WINE_PACKAGES := wine wine64 fonts-wine fonts-ipafont-gothic locales xvfb xdotool \
  x11-utils imagemagick icoutils xauth libx11-dev libxtst-dev

.PHONY: all deps deps-wine native windows test test-native test-windows test-fuzz fuzz-tree play fuzz bench stress clean

all: native windows

deps:
	@scripts/install-deps.sh $(BUILD_PACKAGES)

deps-wine: deps
	@scripts/install-deps.sh --locale $(WINE_PACKAGES)

native: deps
	cmake --preset native >/dev/null
	cmake --build --preset native -j $(JOBS)

windows: deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)

test: deps-wine deps-res windows native test-windows test-native test-fuzz test-web

test-windows:
	ctest --preset windows -j 4

test-native:
	ctest --preset native -j $(JOBS)

# The fuzzer has a clang tree of its own (preset fuzz); a short run with every test.
fuzz-tree: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

test-fuzz: fuzz-tree
	ctest --preset fuzz

play: deps-wine windows
	scripts/play.sh build/windows/app/Pailoom.exe

fuzz: fuzz-tree
	cmake --build --preset fuzz --target fuzz

bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS) --target bench
	cmake --build --preset bench --target run-bench

stress: deps native
	cmake --build --preset native --target run-stress

clean:
	rm -rf build

# Regenerates the committed bitmaps, icons, sounds and previews in res/ from
# tools/resgen, with the fonts it draws the glyphs with.
RES_FONT_PACKAGES := fonts-kouzan-mouhitsu fonts-ipafont-mincho fonts-ipafont-gothic \
  fonts-dejavu-core fonts-misaki xfonts-efont-unicode \
  libfreetype-dev libpng-dev
.PHONY: res deps-res
deps-res: deps
	@scripts/install-deps.sh $(RES_FONT_PACKAGES)

res: deps-res
	cmake --preset native >/dev/null
	cmake --build --preset native -j $(JOBS) --target pailoom_resgen
	build/native/tools/pailoom_resgen res

# The release: dist/Pailoom-<version>-win64.zip and dist/SHA256SUMS, the same
# bytes from any clean clone of one commit (make dist-check builds two and
# compares them; make test does too, through CTest).
RELEASE_PACKAGES := git zip unzip
.PHONY: dist dist-check deps-dist
deps-dist: deps
	@scripts/install-deps.sh $(RELEASE_PACKAGES)

dist: deps-dist
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS) --target Pailoom
	scripts/make-dist.sh build/windows/app/Pailoom.exe dist

dist-check: deps-dist
	scripts/check-reproducible.sh

# The end-to-end smoke test drives the program taken out of the zip.
test-native: dist

.PHONY: clean-dist
clean: clean-dist
clean-dist:
	rm -rf dist

# The browser shell: the WebAssembly build (build/web/site), a local server,
# and the browser tests in headless Chromium. Debian's emcc loads its helpers
# from /usr/share/nodejs, which a node of another build does not search.
# The suite runs in each of WEB_BROWSERS; Firefox plays its sound into a
# private PulseAudio sink.
WEB_PACKAGES := emscripten chromium nodejs firefox-esr pulseaudio
WEB_BROWSERS ?= chromium firefox
WEB_NPM_DIR := tests/web
.PHONY: web play-web test-web deps-web
deps-web: deps
	@scripts/install-deps.sh $(WEB_PACKAGES)
	@command -v npm >/dev/null || scripts/install-deps.sh npm
	@[ -d $(WEB_NPM_DIR)/node_modules ] || (cd $(WEB_NPM_DIR) && npm ci --no-audit --no-fund --loglevel=error)

web: deps-web
	NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

play-web: web
	node web/serve.mjs build/web/site 8080

test-web: web native
	cd $(WEB_NPM_DIR) && for b in $(WEB_BROWSERS); do \
	  echo "browser suite in $$b"; PAILOOM_WEB_BROWSER=$$b node --test --test-concurrency=2 *.test.mjs || exit 1; done

# The browser shell's figures: transfer, first frame, composition beside native.
.PHONY: bench-web
bench-web: web deps-web
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS) --target pailoom_frame_timing
	node bench/web/run.mjs build/bench/bench/web/pailoom_frame_timing \
	  build/web/bench/web/pailoom_frame_timing.js build/web/site res build/bench/web_bench.json
