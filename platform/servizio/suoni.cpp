#include "platform/servizio/suoni.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// What canberra's own thread tells when a sound has ended. It lives as long as either side
// needs it: a sound cancelled after the wait may still be told of later, when the one who
// waited for it has long gone.
struct Attesa {
    std::mutex m;
    std::condition_variable finito;
    bool fatto = false;
};

void fine(ca_context*, uint32_t, int, void* dati) {
    const std::unique_ptr<std::shared_ptr<Attesa>> mia(static_cast<std::shared_ptr<Attesa>*>(dati));
    Attesa& attesa = **mia;
    const std::lock_guard blocco(attesa.m);
    attesa.fatto = true;
    attesa.finito.notify_all();
}

} // namespace

Suoni::Suoni(const Canberra* ca, std::chrono::milliseconds limite,
             std::chrono::milliseconds dopoAnnullo)
    : ca(ca), limite(limite), dopoAnnullo(dopoAnnullo) {}

Suoni::~Suoni() {
    if (contesto)
        ca->context_destroy(contesto);
}

bool Suoni::pronto() {
    if (!provato) {
        provato = true;
        if (!ca)
            ca = Canberra::carica();
        if (ca && ca->context_create(&contesto) != CA_SUCCESS)
            contesto = nullptr;
    }
    return contesto;
}

bool Suoni::suona(const char* proprieta, const QByteArray& valore) {
    if (!pronto())
        return false;
    ca_proplist* p = nullptr;
    ca->proplist_create(&p);
    ca->proplist_sets(p, proprieta, valore.constData());
    const auto attesa = std::make_shared<Attesa>();
    auto* perLaFine = new std::shared_ptr<Attesa>(attesa);
    const int esito = ca->context_play_full(contesto, 1, p, &fine, perLaFine);
    ca->proplist_destroy(p);
    if (esito != CA_SUCCESS) {
        // Never told, then: its share goes now.
        delete perLaFine;
        return false;
    }
    std::unique_lock blocco(attesa->m);
    if (!attesa->finito.wait_for(blocco, limite, [&] { return attesa->fatto; })) {
        blocco.unlock();
        ca->context_cancel(contesto, 1);
        blocco.lock();
        attesa->finito.wait_for(blocco, dopoAnnullo, [&] { return attesa->fatto; });
    }
    return true;
}
