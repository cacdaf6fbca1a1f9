# The two commands of the README: `make run` and `make test`; `make check` is the
# developers' quick loop.
PREFIX ?= $(HOME)/Velmora
BUILD  ?= build
CMAKE_FLAGS ?=

.PHONY: run test check test-sanitizer test-fuzz build deps deps-prove install uninstall bench \
	screenshot clean

# The packages of the program alone; those of the tests and benchmarks come with them.
deps:
	@scripts/installa-dipendenze.sh programma

deps-prove:
	@scripts/installa-dipendenze.sh programma prove

# Configures $(BUILD) with the options given ($(1)). A new folder gets the program alone;
# an option turned on by test, check or bench stays on in its folder.
configura = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	$(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF) $(1) $(CMAKE_FLAGS) >/dev/null

$(BUILD)/build.ninja: CMakeLists.txt | deps
	@$(call configura)

# The program and what its installation copies, nothing else.
build: deps $(BUILD)/build.ninja
	@cmake --build $(BUILD) --target velmora

# What the desktop finds outside the program folder: the launcher, the icon in the user's
# icon theme, the metadata of software centres.
CONDIVISI ?= $(HOME)/.local/share
APPLICAZIONI = $(CONDIVISI)/applications
ICONE = $(CONDIVISI)/icons/hicolor
METADATI = $(CONDIVISI)/metainfo
LATI_ICONA = 16 32 64 128

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)" >/dev/null
	@mkdir -p "$(APPLICAZIONI)" "$(ICONE)/scalable/apps" "$(METADATI)"
	@sed -e 's|@VELMORA_ESEGUIBILE@|$(abspath $(PREFIX))/velmora|' \
	     -e 's|@VELMORA_CARTELLA@|$(abspath $(PREFIX))|' \
	     data/velmora.desktop.in > "$(APPLICAZIONI)/velmora.desktop"
	@cp data/velmora.svg "$(ICONE)/scalable/apps/velmora.svg"
	@for l in $(LATI_ICONA); do mkdir -p "$(ICONE)/$${l}x$${l}/apps" && \
		cp data/velmora-$$l.png "$(ICONE)/$${l}x$${l}/apps/velmora.png"; done
	@cp $(BUILD)/org.example.velmora.metainfo.xml "$(METADATI)/"

run: install
	cd "$(PREFIX)" && ./velmora

# Takes away what `make install` put outside the program folder; the folder itself, with the
# user's lists, notes and settings, stays.
uninstall:
	@rm -f "$(APPLICAZIONI)/velmora.desktop" "$(ICONE)/scalable/apps/velmora.svg" \
		"$(METADATI)/org.example.velmora.metainfo.xml"
	@for l in $(LATI_ICONA); do rm -f "$(ICONE)/$${l}x$${l}/apps/velmora.png"; done
	@# The folders left empty go too, up to the shared folder itself.
	@for d in "$(APPLICAZIONI)" "$(METADATI)" "$(ICONE)/scalable/apps" \
		$(foreach l,$(LATI_ICONA),"$(ICONE)/$(l)x$(l)/apps"); do \
		while [ "$$d" != "$(CONDIVISI)" ] && rmdir "$$d" 2>/dev/null; do d=$$(dirname "$$d"); done; \
	done
	@echo "Velmora è stato tolto dal menu del desktop. La cartella del programma, con elenchi,"
	@echo "appunti e impostazioni, resta dov'è: $(abspath $(PREFIX))"

# The whole gate: everything built, every test, then the sanitizers and the fuzzers.
test: deps-prove
	@$(call configura,-DBUILD_TESTING=ON -DVELMORA_BENCH=ON)
	@cmake --build $(BUILD)
	@cd $(BUILD) && ctest --output-on-failure
	@$(MAKE) --no-print-directory test-sanitizer
	@$(MAKE) --no-print-directory test-fuzz

# The unit tests alone, for a quick loop while working: no end-to-end runs, sanitizers or
# fuzzers.
check: deps-prove
	@$(call configura,-DBUILD_TESTING=ON)
	@cmake --build $(BUILD) --target velmora_unitari
	@cd $(BUILD) && ctest --output-on-failure -E '^e2e_' -j $(shell nproc)

# The unit tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer: any
# report fails the test that meets it.
test-sanitizer: deps-prove
	@cmake -S . -B $(BUILD)-sanitizer -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZER=ON >/dev/null
	@cmake --build $(BUILD)-sanitizer
	@cd $(BUILD)-sanitizer && ctest --output-on-failure -E '^e2e_'

# Each libFuzzer target of fuzz/ for a minute, on a copy of its seeds, with inputs as long
# as its reader needs ("name:bytes"): any report of any target fails, with its input kept
# under $(BUILD)-fuzz/guasti/.
FUZZ_SECONDI ?= 60
FUZZ_BERSAGLI ?= elenco:4096 profilo:8192 promemoria:64 appunto:4096 giornale:4096 vcard:8192 csv:4096

test-fuzz: deps-prove
	@cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz --target $(foreach b,$(FUZZ_BERSAGLI),fuzz_$(firstword $(subst :, ,$(b))))
	@esito=0; for b in $(FUZZ_BERSAGLI); do \
		nome=$${b%%:*}; corpus=$(BUILD)-fuzz/corpus/$$nome; guasti=$(BUILD)-fuzz/guasti/$$nome; \
		log=$(BUILD)-fuzz/fuzz_$$nome.log; \
		rm -rf $$corpus $$guasti && mkdir -p $$corpus $$guasti && cp fuzz/semi/$$nome/* $$corpus/; \
		if $(BUILD)-fuzz/fuzz/fuzz_$$nome -max_total_time=$(FUZZ_SECONDI) -max_len=$${b##*:} \
			-print_final_stats=1 -artifact_prefix=$$guasti/ $$corpus >$$log 2>&1; \
		then stato="nessun guasto"; else stato=GUASTO; esito=1; fi; \
		echo "fuzz_$$nome: $$(sed -n 's/^stat::number_of_executed_units: *//p' $$log) input provati: $$stato"; \
		if [ "$$stato" = GUASTO ]; then \
			grep -m1 -A2 -E 'PROMESSA NON MANTENUTA|ERROR: |runtime error' $$log; \
			grep -h 'Test unit written' $$log; echo "Il resoconto intero: $$log"; \
		fi; \
	done; exit $$esito

bench: deps-prove
	@$(call configura,-DVELMORA_BENCH=ON)
	@cmake --build $(BUILD)
	@cd $(BUILD)/bench && for e in 1000000:windows-1252:elenco-1000000.lst \
		1000000:utf8:elenco-1000000-utf8.lst 5000000:utf8:elenco-5000000-utf8.lst \
		10000000:windows-1252:elenco-10000000.lst; do \
		set -- $$(echo $$e | tr : ' '); \
		if [ ! -f $$3 ] || [ velmora-genera -nt $$3 ]; then \
			./velmora-genera $$1 1 $$3.tmp $$2 && mv $$3.tmp $$3 || exit 1; \
		fi; \
	done
	@$(BUILD)/bench/velmora-bench-modello
	@$(BUILD)/bench/velmora-bench-impostazioni
	@$(BUILD)/bench/velmora-bench-finestra
	@bench/confronta.sh $(BUILD)/bench/velmora-bench $(BUILD)/bench/elenco-1000000.lst \
		$(BUILD)/bench/elenco-1000000-utf8.lst $(BUILD)/bench/elenco-5000000-utf8.lst \
		$(BUILD)/bench/elenco-10000000.lst
	@bench/finestra_richiamo.sh $(BUILD) $(BUILD)/bench/elenco-1000000.lst
	@bench/avvio.sh $(BUILD)

screenshot: build
	@bash tests/e2e/screenshot.sh $(BUILD) docs/velmora.png docs/schermate

clean:
	rm -rf $(BUILD) $(BUILD)-sanitizer $(BUILD)-fuzz
