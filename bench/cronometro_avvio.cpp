// velmora-cronometro-avvio SECONDI PROGRAMMA [ARGOMENTI...]: starts PROGRAMMA and prints,
// in seconds from just before it starts, when its first top-level window was mapped and
// when the program first drew into it, and the processor time its threads had used by
// then ("0.1234 0.1456 0.0987"), then ends it with SIGTERM. The processor time tells a
// slow program from a busy machine.
// Measured from outside, the same for any X program: the new top-level windows are heard
// from the root window as they are created; each gets a DAMAGE object, whose first report
// on a mapped window whose _NET_WM_PID is the program's is the first frame on screen. Qt
// creates its windows without a background, so the X server draws nothing into them by
// itself. Every wait ends within SECONDI; a program that ends or shows nothing by then is
// an error (exit 1).

#include "cronometro_x.h"

#include <xcb/damage.h>

#include <dirent.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>

using namespace CronometroX;

namespace {

bool mappata(xcb_connection_t* x, xcb_window_t w) {
    const Risposta<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, w), nullptr), &std::free);
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool delProgramma(xcb_connection_t* x, xcb_window_t w, xcb_atom_t pidAtomo, pid_t pid) {
    const Risposta<xcb_get_property_reply_t> r(
        xcb_get_property_reply(x, xcb_get_property(x, 0, w, pidAtomo, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    return r && r->format == 32 && xcb_get_property_value_length(r.get()) == 4 &&
           *static_cast<const uint32_t*>(xcb_get_property_value(r.get())) ==
               static_cast<uint32_t>(pid);
}

// The seconds on a processor of the process's living threads, from the kernel's
// schedstat: nanoseconds, to the nanosecond, where /proc's stat counts in ticks.
double tempoProcessore(pid_t pid) {
    const std::string compiti = "/proc/" + std::to_string(pid) + "/task";
    DIR* cartella = opendir(compiti.c_str());
    if (!cartella)
        return 0;
    double totale = 0;
    while (const dirent* voce = readdir(cartella)) {
        if (voce->d_name[0] == '.')
            continue;
        std::ifstream schedstat(compiti + '/' + voce->d_name + "/schedstat");
        double nanosecondi = 0;
        if (schedstat >> nanosecondi)
            totale += nanosecondi / 1e9;
    }
    closedir(cartella);
    return totale;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atof(argv[1]) <= 0) {
        std::fputs("Uso: velmora-cronometro-avvio SECONDI PROGRAMMA [ARGOMENTI...]\n", stderr);
        return 2;
    }
    const double attesa = std::atof(argv[1]);
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fputs("Impossibile aprire il display X\n", stderr);
        return 1;
    }
    const xcb_query_extension_reply_t* danni = xcb_get_extension_data(x, &xcb_damage_id);
    const Risposta<xcb_damage_query_version_reply_t> versione(
        danni && danni->present
            ? xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr)
            : nullptr,
        &std::free);
    if (!versione) {
        std::fputs("Il display X non ha l'estensione DAMAGE\n", stderr);
        return 1;
    }
    const xcb_atom_t pidAtomo = atomo(x, "_NET_WM_PID");
    const xcb_window_t radice = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t figli = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, radice, XCB_CW_EVENT_MASK, &figli);
    xcb_flush(x);

    const double inizio = adesso();
    const pid_t pid = avvia(argv + 2);
    if (pid < 0)
        return 1;

    std::optional<double> mappa, disegno;
    double processore = 0;
    const int fd = xcb_get_file_descriptor(x);
    const char* errore = nullptr;
    while (!disegno && !errore) {
        while (xcb_generic_event_t* evento = xcb_poll_for_event(x)) {
            const uint8_t tipo = evento->response_type & 0x7f;
            if (tipo == XCB_CREATE_NOTIFY) {
                const auto* c = reinterpret_cast<xcb_create_notify_event_t*>(evento);
                if (c->parent == radice) {
                    const uint32_t struttura = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(x, c->window, XCB_CW_EVENT_MASK, &struttura);
                    xcb_damage_create(x, xcb_generate_id(x), c->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(x);
                }
            } else if (tipo == XCB_MAP_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(evento);
                if (!mappa && m->event == m->window && delProgramma(x, m->window, pidAtomo, pid))
                    mappa = adesso() - inizio;
            } else if (tipo == danni->first_event + XCB_DAMAGE_NOTIFY) {
                const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(evento);
                const double quando = adesso() - inizio;
                if (mappata(x, d->drawable) && delProgramma(x, d->drawable, pidAtomo, pid)) {
                    disegno = quando;
                    processore = tempoProcessore(pid);
                    if (!mappa)
                        mappa = quando;
                }
            }
            std::free(evento);
        }
        if (disegno)
            break;
        if (xcb_connection_has_error(x))
            errore = "connessione con il display X persa";
        else if (finito(pid)) {
            std::fprintf(stderr, "%s: il programma è terminato prima di mostrare una finestra\n",
                         argv[2]);
            return 1;
        } else if (adesso() - inizio > attesa)
            errore = "nessuna finestra disegnata entro il tempo massimo";
        else {
            pollfd attesaEventi{fd, POLLIN, 0};
            poll(&attesaEventi, 1, 20);
        }
    }
    if (errore) {
        std::fprintf(stderr, "%s: %s\n", argv[2], errore);
        termina(pid, adesso() + attesa);
        return 1;
    }
    termina(pid, adesso() + attesa);
    std::printf("%.4f %.4f %.4f\n", *mappa, *disegno, processore);
    xcb_disconnect(x);
    return 0;
}
