// velmora-cronometro-risposta SECONDI TITOLO TASTO DOPO [DOPO...] -- PROGRAMMA [ARGOMENTI...]:
// starts PROGRAMMA and prints, in seconds from just before it starts, when the active
// window was a window titled TITOLO; then presses TASTO ("ctrl+e": Ctrl and one letter)
// once for each DOPO and prints how long each press took until that window's title was
// DOPO; then the program's peak memory (VmHWM, KiB), and ends it with SIGTERM:
// "0.8123 0.0031 0.0024 160512".
// A program answers a key only once it is idle, so the first answer tells when it was
// ready for its user; the later ones, what the answer alone costs. Everything is watched
// as X events from one connection and the keys are sent through XTEST on it, so that the
// measure adds no process start of its own. Every wait ends within SECONDI; a program
// that ends, or does not show or answer by then, is an error (exit 1).

#include "cronometro_x.h"

#include <xcb/xtest.h>

#include <fstream>
#include <functional>
#include <poll.h>
#include <string>
#include <vector>

using namespace CronometroX;

namespace {

constexpr xcb_keysym_t controlSinistro = 0xffe3;

struct Atomi {
    xcb_atom_t attiva, nome, utf8;
};

std::string nome(xcb_connection_t* x, const Atomi& a, xcb_window_t w) {
    const Risposta<xcb_get_property_reply_t> r(
        xcb_get_property_reply(x, xcb_get_property(x, 0, w, a.nome, a.utf8, 0, 1024), nullptr),
        &std::free);
    if (!r || r->format != 8)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(r.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(r.get()))};
}

xcb_window_t finestraAttiva(xcb_connection_t* x, const Atomi& a, xcb_window_t radice) {
    const Risposta<xcb_get_property_reply_t> r(
        xcb_get_property_reply(x, xcb_get_property(x, 0, radice, a.attiva, XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
}

// The first key code that gives `simbolo` unshifted, or 0.
xcb_keycode_t tasto(xcb_connection_t* x, xcb_keysym_t simbolo) {
    const xcb_setup_t* setup = xcb_get_setup(x);
    const int quanti = setup->max_keycode - setup->min_keycode + 1;
    const Risposta<xcb_get_keyboard_mapping_reply_t> r(
        xcb_get_keyboard_mapping_reply(
            x, xcb_get_keyboard_mapping(x, setup->min_keycode, static_cast<uint8_t>(quanti)),
            nullptr),
        &std::free);
    if (!r || r->keysyms_per_keycode == 0)
        return 0;
    const xcb_keysym_t* simboli = xcb_get_keyboard_mapping_keysyms(r.get());
    for (int i = 0; i < quanti; ++i)
        if (simboli[i * r->keysyms_per_keycode] == simbolo)
            return static_cast<xcb_keycode_t>(setup->min_keycode + i);
    return 0;
}

long piccoKiB(pid_t pid) {
    std::ifstream stato("/proc/" + std::to_string(pid) + "/status");
    std::string riga;
    while (std::getline(stato, riga))
        if (riga.rfind("VmHWM:", 0) == 0)
            return std::atol(riga.c_str() + 6);
    return -1;
}

class Cronometro {
public:
    Cronometro(xcb_connection_t* x, pid_t pid, double limite) : x(x), pid(pid), limite(limite) {}

    // Hands every event to `evento` until it says it has seen what it waited for; false
    // when the program ends, the connection breaks or the time is up, with `errore` set.
    bool attendi(const std::function<bool(const xcb_generic_event_t&)>& evento) {
        const int fd = xcb_get_file_descriptor(x);
        while (true) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
                const bool visto = evento(*e);
                std::free(e);
                if (visto)
                    return true;
            }
            if (xcb_connection_has_error(x))
                errore = "connessione con il display X persa";
            else if (finito(pid))
                errore = "il programma è terminato";
            else if (adesso() > limite)
                errore = "tempo massimo scaduto";
            if (errore)
                return false;
            pollfd attesa{fd, POLLIN, 0};
            poll(&attesa, 1, 20);
        }
    }

    const char* errore = nullptr;

private:
    xcb_connection_t* x;
    pid_t pid;
    double limite;
};

const xcb_property_notify_event_t* proprieta(const xcb_generic_event_t& e) {
    return (e.response_type & 0x7f) == XCB_PROPERTY_NOTIFY
               ? reinterpret_cast<const xcb_property_notify_event_t*>(&e)
               : nullptr;
}

void ascolta(xcb_connection_t* x, xcb_window_t w) {
    const uint32_t proprieta = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x, w, XCB_CW_EVENT_MASK, &proprieta);
    xcb_flush(x);
}

void premi(xcb_connection_t* x, xcb_window_t radice, xcb_keycode_t modificatore,
           xcb_keycode_t lettera) {
    for (const auto& [tipo, codice] :
         {std::pair{XCB_KEY_PRESS, modificatore}, std::pair{XCB_KEY_PRESS, lettera},
          std::pair{XCB_KEY_RELEASE, lettera}, std::pair{XCB_KEY_RELEASE, modificatore}})
        xcb_test_fake_input(x, tipo, codice, XCB_CURRENT_TIME, radice, 0, 0, 0);
    xcb_flush(x);
}

int uso() {
    std::fputs("Uso: velmora-cronometro-risposta SECONDI TITOLO ctrl+LETTERA DOPO [DOPO...] -- "
               "PROGRAMMA [ARGOMENTI...]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int separatore = 1;
    while (separatore < argc && std::strcmp(argv[separatore], "--") != 0)
        ++separatore;
    const std::string tastoChiesto = argc > 3 ? argv[3] : "";
    if (separatore < 5 || separatore + 1 >= argc || std::atof(argv[1]) <= 0 ||
        tastoChiesto.size() != 6 || tastoChiesto.rfind("ctrl+", 0) != 0 || tastoChiesto[5] < 'a' ||
        tastoChiesto[5] > 'z')
        return uso();
    const double attesa = std::atof(argv[1]);
    const std::string titolo = argv[2];
    const std::vector<std::string> dopo(argv + 4, argv + separatore);

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fputs("Impossibile aprire il display X\n", stderr);
        return 1;
    }
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(x, &xcb_test_id);
    if (!xtest || !xtest->present) {
        std::fputs("Il display X non ha l'estensione XTEST\n", stderr);
        return 1;
    }
    const Atomi a{atomo(x, "_NET_ACTIVE_WINDOW"), atomo(x, "_NET_WM_NAME"),
                  atomo(x, "UTF8_STRING")};
    const xcb_keycode_t control = tasto(x, controlSinistro);
    const xcb_keycode_t lettera = tasto(x, static_cast<xcb_keysym_t>(tastoChiesto[5]));
    if (!control || !lettera) {
        std::fputs("Tasti non trovati nella tastiera del display X\n", stderr);
        return 1;
    }
    const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    ascolta(x, radice);

    const double inizio = adesso();
    const pid_t pid = avvia(argv + separatore + 1);
    if (pid < 0)
        return 1;
    Cronometro cronometro(x, pid, inizio + attesa);

    // The active window, once it bears the title; its name may come after its activation.
    xcb_window_t cornice = XCB_WINDOW_NONE;
    const bool attivata = cronometro.attendi([&](const xcb_generic_event_t& e) {
        const auto* p = proprieta(e);
        if (!p || (p->window == radice) != (p->atom == a.attiva))
            return false;
        if (p->window == radice) {
            cornice = finestraAttiva(x, a, radice);
            if (cornice == XCB_WINDOW_NONE)
                return false;
            ascolta(x, cornice);
        } else if (p->window != cornice || p->atom != a.nome) {
            return false;
        }
        return nome(x, a, cornice) == titolo;
    });
    std::vector<double> tempi{adesso() - inizio};
    bool risposto = attivata;
    for (std::size_t i = 0; risposto && i < dopo.size(); ++i) {
        const double premuto = adesso();
        premi(x, radice, control, lettera);
        risposto = cronometro.attendi([&](const xcb_generic_event_t& e) {
            const auto* p = proprieta(e);
            return p && p->window == cornice && p->atom == a.nome && nome(x, a, cornice) == dopo[i];
        });
        tempi.push_back(adesso() - premuto);
    }
    const long picco = piccoKiB(pid);
    termina(pid, adesso() + attesa);
    xcb_disconnect(x);
    if (!risposto) {
        std::fprintf(stderr, "%s: %s (%s)\n", argv[separatore + 1], cronometro.errore,
                     attivata ? "in attesa della risposta al tasto"
                              : "in attesa della finestra attiva");
        return 1;
    }
    for (const double t : tempi)
        std::printf("%.4f ", t);
    std::printf("%ld\n", picco);
    return 0;
}
