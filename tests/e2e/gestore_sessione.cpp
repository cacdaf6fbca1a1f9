// A session manager for the end-to-end tests: just enough of XSMP for one client. Once the
// client has registered it asks it to save, as a checkpoint in the middle of a session;
// on SIGUSR1 it ends the session as a logout does: save with shutdown, then die. It writes
// the address for SESSION_MANAGER to the file given, and one line on stdout for each step:
// "registrato", "salvato", "salvato per la chiusura", "uscito".
// Use: gestore_sessione ADDRESS_FILE
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int chiusura[2] = {-1, -1}; // SIGUSR1 writes a byte here
SmsConn cliente = nullptr;
IceConn connessione = nullptr;
bool perChiudere = false;
bool finito = false;

void annota(const char* passo) {
    std::printf("%s\n", passo);
    std::fflush(stdout);
}

Bool accettaTutti(char*) {
    return True;
}

void allaChiusura(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(chiusura[1], &byte, 1);
}

Status registra(SmsConn conn, SmPointer, char* precedente) {
    std::free(precedente);
    SmsRegisterClientReply(conn, SmsGenerateClientID(conn));
    annota("registrato");
    // A checkpoint: the session goes on afterwards.
    SmsSaveYourself(conn, SmSaveBoth, False, SmInteractStyleAny, False);
    return 1;
}

void salvato(SmsConn conn, SmPointer, Bool) {
    if (!perChiudere) {
        SmsSaveComplete(conn);
        annota("salvato");
        return;
    }
    annota("salvato per la chiusura");
    SmsDie(conn);
}

void chiusa(SmsConn conn, SmPointer, int quante, char** ragioni) {
    SmFreeReasons(quante, ragioni);
    SmsCleanUp(conn);
    finito = true;
}

void interazione(SmsConn conn, SmPointer, int) {
    SmsInteract(conn);
}
void interazioneFinita(SmsConn, SmPointer, Bool) {}
void richiestaSalvataggio(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void fase2(SmsConn conn, SmPointer) {
    SmsSaveYourselfPhase2(conn);
}
void proprieta(SmsConn, SmPointer, int quante, SmProp** elenco) {
    for (int i = 0; i < quante; ++i)
        SmFreeProperty(elenco[i]);
    std::free(elenco);
}
void togliProprieta(SmsConn, SmPointer, int quante, char** nomi) {
    for (int i = 0; i < quante; ++i)
        std::free(nomi[i]);
    std::free(nomi);
}
void chiediProprieta(SmsConn conn, SmPointer) {
    SmsReturnProperties(conn, 0, nullptr);
}

Status nuovoCliente(SmsConn conn, SmPointer, unsigned long* maschera, SmsCallbacks* cb, char**) {
    cliente = conn;
    *maschera = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
                SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
                SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask |
                SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    cb->register_client.callback = registra;
    cb->interact_request.callback = interazione;
    cb->interact_done.callback = interazioneFinita;
    cb->save_yourself_request.callback = richiestaSalvataggio;
    cb->save_yourself_phase2_request.callback = fase2;
    cb->save_yourself_done.callback = salvato;
    cb->close_connection.callback = chiusa;
    cb->set_properties.callback = proprieta;
    cb->delete_properties.callback = togliProprieta;
    cb->get_properties.callback = chiediProprieta;
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: %s FILE_INDIRIZZO\n", argv[0]);
        return 2;
    }
    char errore[256] = {};
    int quanti = 0;
    IceListenObj* ascolti = nullptr;
    if (!SmsInitialize("velmora-prove", "1", nuovoCliente, nullptr, accettaTutti, sizeof errore,
                       errore) ||
        !IceListenForConnections(&quanti, &ascolti, sizeof errore, errore)) {
        std::fprintf(stderr, "gestore_sessione: %s\n", errore);
        return 1;
    }
    for (int i = 0; i < quanti; ++i)
        IceSetHostBasedAuthProc(ascolti[i], accettaTutti);
    if (pipe(chiusura) != 0)
        return 1;
    std::signal(SIGUSR1, allaChiusura);

    // Written whole, then renamed: the test waits for the file and reads it at once.
    const std::string indirizzo = argv[1];
    const std::string provvisorio = indirizzo + ".tmp";
    FILE* f = std::fopen(provvisorio.c_str(), "w");
    if (!f || std::fprintf(f, "%s\n", IceComposeNetworkIdList(quanti, ascolti)) < 0 ||
        std::fclose(f) != 0 || std::rename(provvisorio.c_str(), indirizzo.c_str()) != 0)
        return 1;

    while (!finito) {
        std::vector<pollfd> attese;
        for (int i = 0; i < quanti; ++i)
            attese.push_back({IceGetListenConnectionNumber(ascolti[i]), POLLIN, 0});
        attese.push_back({chiusura[0], POLLIN, 0});
        IceConn letta = connessione;
        if (letta)
            attese.push_back({IceConnectionNumber(letta), POLLIN, 0});
        if (poll(attese.data(), attese.size(), -1) < 0)
            continue;
        for (int i = 0; i < quanti; ++i) {
            if (!(attese[i].revents & POLLIN))
                continue;
            IceAcceptStatus stato;
            IceConn nuova = IceAcceptConnection(ascolti[i], &stato);
            if (!nuova)
                continue;
            while (IceConnectionStatus(nuova) == IceConnectPending)
                IceProcessMessages(nuova, nullptr, nullptr);
            if (IceConnectionStatus(nuova) == IceConnectAccepted)
                connessione = nuova;
        }
        if (attese[quanti].revents & POLLIN) {
            char byte;
            [[maybe_unused]] const ssize_t n = read(chiusura[0], &byte, 1);
            if (cliente) {
                perChiudere = true;
                SmsSaveYourself(cliente, SmSaveBoth, True, SmInteractStyleAny, False);
            }
        }
        if (letta && (attese.back().revents & (POLLIN | POLLHUP)) &&
            IceProcessMessages(letta, nullptr, nullptr) == IceProcessMessagesIOError)
            finito = true;
    }
    annota("uscito");
    return 0;
}
