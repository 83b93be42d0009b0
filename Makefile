# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
SANITIZE ?=
# CI builds with WERROR=ON (warnings are errors); local builds only warn.
WERROR ?= OFF
TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps configure build run test format format-check bench clean

all: build

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DSANITIZE=$(SANITIZE) -DWERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run-game $(BUILD)/brakmoor $(ARGS)

test: build format-check
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

format:
	@git ls-files -co --exclude-standard '*.h' '*.cpp' | xargs -r clang-format-14 -i

format-check:
	@git ls-files -co --exclude-standard '*.h' '*.cpp' | xargs -r clang-format-14 --dry-run --Werror \
		&& echo "format: clean"

clean:
	rm -rf build build-asan
