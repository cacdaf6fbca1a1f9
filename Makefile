# The two commands of the README: `make run` and `make test`.
PREFIX ?= $(HOME)/Velmora
BUILD  ?= build
CMAKE_FLAGS ?=

.PHONY: run test test-sanitizer build deps install bench screenshot clean

deps:
	@scripts/installa-dipendenze.sh

$(BUILD)/build.ninja: CMakeLists.txt | deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD)

APPLICAZIONI ?= $(HOME)/.local/share/applications

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)" >/dev/null
	@mkdir -p "$(APPLICAZIONI)"
	@sed -e 's|@VELMORA_ESEGUIBILE@|$(abspath $(PREFIX))/velmora|' \
	     -e 's|@VELMORA_CARTELLA@|$(abspath $(PREFIX))|' \
	     -e 's|@VELMORA_ICONA@|$(abspath $(PREFIX))/velmora.svg|' \
	     data/velmora.desktop.in > "$(APPLICAZIONI)/velmora.desktop"

run: install
	cd "$(PREFIX)" && ./velmora

test: build
	@cd $(BUILD) && ctest --output-on-failure
	@$(MAKE) --no-print-directory test-sanitizer

# The unit tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer: any
# report fails the test that meets it.
test-sanitizer: deps
	@cmake -S . -B $(BUILD)-sanitizer -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZER=ON >/dev/null
	@cmake --build $(BUILD)-sanitizer
	@cd $(BUILD)-sanitizer && ctest --output-on-failure -E '^e2e_'

bench: build
	@f=$(BUILD)/bench/elenco-1000000.lst; \
	if [ ! -f $$f ] || [ $(BUILD)/bench/velmora-genera -nt $$f ]; then \
		$(BUILD)/bench/velmora-genera 1000000 1 $$f.tmp && mv $$f.tmp $$f; \
	fi
	@$(BUILD)/bench/velmora-bench-modello
	@bench/confronta.sh $(BUILD)/bench/velmora-bench $(BUILD)/bench/elenco-1000000.lst

screenshot: build
	@bash tests/e2e/screenshot.sh $(BUILD) docs/velmora.png

clean:
	rm -rf $(BUILD) $(BUILD)-sanitizer
