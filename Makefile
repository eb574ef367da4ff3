# Thin wrapper over the CMake presets. `make play` builds and starts the game
# under Wine; `make test` builds every tree and runs every test.
SHELL := /bin/bash
JOBS ?= $(shell nproc)

# Debian packages, by what needs them; scripts/install-deps.sh installs the
# missing ones.
BUILD_PACKAGES := cmake make g++ googletest libgtest-dev libbenchmark-dev \
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 mingw-w64-tools clang libclang-rt-14-dev \
  libfreetype-dev libpng-dev
WINE_PACKAGES := wine wine64 fonts-wine fonts-ipafont-gothic locales xvfb xdotool \
  x11-utils imagemagick icoutils xauth libx11-dev libxtst-dev
# The fonts tools/resgen draws the glyphs of res/ with.
RES_FONT_PACKAGES := fonts-kouzan-mouhitsu fonts-ipafont-mincho fonts-ipafont-gothic \
  fonts-dejavu-core fonts-dejavu-extra fonts-misaki xfonts-efont-unicode \
  libfreetype-dev libpng-dev
RELEASE_PACKAGES := git zip unzip
# Firefox plays its sound into a private PulseAudio sink.
WEB_PACKAGES := emscripten chromium nodejs firefox-esr pulseaudio zopfli
# The browser suite runs in each of these.
WEB_BROWSERS ?= chromium firefox
WEB_NPM_DIR := tests/web
# esbuild, which bundles and minifies the page (web/build/build_page.mjs).
WEB_BUNDLER_DIR := web/build/bundler

.PHONY: all deps deps-wine deps-res deps-dist deps-web \
  native windows fuzz-tree web res dist dist-check \
  test test-unit test-native test-windows test-fuzz test-web \
  play play-web fuzz bench bench-web stress clean

all: native windows

# ---- packages ----
deps:
	@scripts/install-deps.sh $(BUILD_PACKAGES)

deps-wine: deps
	@scripts/install-deps.sh --locale $(WINE_PACKAGES)

deps-res: deps
	@scripts/install-deps.sh $(RES_FONT_PACKAGES)

deps-dist: deps
	@scripts/install-deps.sh $(RELEASE_PACKAGES)

# Debian's emcc loads its helpers from /usr/share/nodejs, which a node of
# another build does not search; npm ci (the tests' client, the page's
# bundler) only when node_modules is missing.
deps-web: deps
	@scripts/install-deps.sh $(WEB_PACKAGES)
	@command -v npm >/dev/null || scripts/install-deps.sh npm
	@[ -d $(WEB_NPM_DIR)/node_modules ] || (cd $(WEB_NPM_DIR) && npm ci --no-audit --no-fund --loglevel=error)
	@[ -d $(WEB_BUNDLER_DIR)/node_modules ] || (cd $(WEB_BUNDLER_DIR) && npm ci --no-audit --no-fund --loglevel=error)

# ---- build trees ----
native: deps
	cmake --preset native >/dev/null
	cmake --build --preset native -j $(JOBS)

windows: deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)

# The fuzzer has a clang tree of its own (preset fuzz).
fuzz-tree: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# The browser version: build/web/site (page, script, module, sheets, sounds).
web: deps-web
	NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

# Regenerates the committed bitmaps, icons, sounds and previews in res/.
res: deps-res
	cmake --preset native >/dev/null
	cmake --build --preset native -j $(JOBS) --target pailoom_resgen
	build/native/tools/pailoom_resgen res

# The release: dist/Pailoom-<version>-win64.zip and dist/SHA256SUMS, the same
# bytes from any clean clone of one commit (dist-check builds two and
# compares them; make test does too, through CTest).
dist: deps-dist
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS) --target Pailoom
	scripts/make-dist.sh build/windows/app/Pailoom.exe dist

dist-check: deps-dist
	scripts/check-reproducible.sh

# ---- tests ----
# Each suite names what it needs; test runs them all, the Windows tree first.
test: deps-wine deps-res deps-web windows native web dist fuzz-tree \
  test-windows test-native test-fuzz test-web

test-windows: deps-wine windows
	ctest --preset windows -j 4

# Every native test that needs neither Wine, a browser nor the Windows tree;
# builds the native tree alone.
test-unit: deps deps-res native
	ctest --preset native -L unit -j $(JOBS)

# The end-to-end tests drive the Windows program under Wine, and the smoke
# test the one taken out of the zip; the resource tests redraw res/.
test-native: deps-wine deps-res windows native dist
	ctest --preset native -j $(JOBS)

test-fuzz: fuzz-tree
	ctest --preset fuzz

test-web: deps-web web native
	cd $(WEB_NPM_DIR) && for b in $(WEB_BROWSERS); do \
	  echo "browser suite in $$b"; PAILOOM_WEB_BROWSER=$$b node --test --test-concurrency=2 *.test.mjs || exit 1; done

# ---- running ----
play: deps-wine windows
	scripts/play.sh build/windows/app/Pailoom.exe

play-web: web
	node web/build/serve.mjs build/web/site 8080

fuzz: fuzz-tree
	cmake --build --preset fuzz --target fuzz

bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS) --target bench
	cmake --build --preset bench --target run-bench

# The browser version's figures: transfer, first frame, composition beside native,
# the solver worker's memory.
bench-web: deps-web web
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS) --target pailoom_frame_timing
	node bench/web/run.mjs build/bench/bench/web/pailoom_frame_timing \
	  build/web/bench/web/pailoom_frame_timing.js build/web/site res build/bench/web_bench.json
	node bench/web/worker_memory.mjs build/web/site

stress: deps native
	cmake --build --preset native --target run-stress

clean:
	rm -rf build dist
