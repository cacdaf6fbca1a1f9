#pragma once

#include "notes/frm_appunti.h"
#include "programma_di_prova.h"

#include <functional>

inline TfrmAppunti& blocco(ProgrammaDiProva& p) {
    return *p.finestre->frmAppunti;
}

// What the user does while the pad is shown: the pad is visible, `azione` runs, and the
// pad's result is what the modal showing returns.
inline void quandoSiApre(ProgrammaDiProva& p, std::function<void(TfrmAppunti&)> azione) {
    p.servizio.alMostrare = [&p, azione](QWidget*) {
        TfrmAppunti& b = blocco(p);
        b.show();
        azione(b);
        return b.result();
    };
}
