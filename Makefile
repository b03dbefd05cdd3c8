# Thin wrappers: CMake builds, CTest runs the tests.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-asan fuzz package translations clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/bin/quavermill

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk \
		ctest --output-on-failure -j2 --timeout 600

# The .ts files refreshed from the sources: new texts join as unfinished.
translations: configure
	@cmake --build $(BUILD_DIR) --target update-translations

# A Debian package of the program in $(BUILD_DIR)/, made by CPack.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# The whole suite once more with AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build folder of its own; reports from child processes count as well.
test-asan: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DQUAVERMILL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_DIR)
	@scripts/run-sanitized-tests $(ASAN_DIR)

# The fuzz targets with clang's libFuzzer, in $(FUZZ_DIR)/fuzz/.
fuzz:
	@scripts/install-deps --fuzz
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DQUAVERMILL_FUZZ=ON -DQUAVERMILL_TESTS=OFF \
		-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) --target fuzz_targets

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
