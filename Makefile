# Thin wrapper over CMake's `default` preset (CMakePresets.json: Ninja, build/); see README.md.
JOBS := $(shell nproc)

.PHONY: deps configure build run test clean

deps:
	scripts/install-deps

configure: deps
	cmake --preset default

build: configure
	cmake --build build -j $(JOBS)

run: build
	cd build/Studiary && ./studiary

test: build
	cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build
