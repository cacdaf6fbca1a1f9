#pragma once

#include "confronto_righe.h"
#include "file_di_prova.h"
#include "frame/avvio.h"
#include "frame/cartella_programma.h"
#include "frame/frm_rubrica.h"
#include "lists/file_elenco.h"
#include "lists/frm_elenchi.h"
#include "lists/modello_contatti.h"
#include "platform/servizio_copione.h"
#include "ui_frmRubrica.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The whole program in a temporary program folder, driven through the scripted service.
struct ProgrammaDiProva {
    QTemporaryDir cartella;
    ServizioCopione servizio;
    std::unique_ptr<AvvioVelmora> finestre;

    QString percorso(const QString& nome) const { return cartella.filePath(nome); }

    void avvia() {
        finestre = std::make_unique<AvvioVelmora>(servizio, CartellaProgramma(percorso("velmora")));
        cornice().show();
        QVERIFY(QTest::qWaitForWindowActive(&cornice()));
    }
    // Destroys the windows as the end of the run does.
    void termina() { finestre.reset(); }

    TfrmRubrica& cornice() const { return *finestre->frmRubrica; }

    QStringList titoli() const {
        QStringList t;
        for (const TfrmElenchi* f : cornice().figli())
            t << f->windowTitle();
        return t;
    }
    TfrmElenchi* finestra(const QString& titolo) const {
        for (TfrmElenchi* f : cornice().figli())
            if (f->windowTitle() == titolo)
                return f;
        return nullptr;
    }
    // New lists up to `n` windows in all.
    void finestreFinoA(int n) {
        while (cornice().figli().size() < n)
            cornice().ui->FNElenco->trigger();
    }
    QStringList barraDeiMenu() const {
        QStringList t;
        for (const QAction* a : cornice().ui->mmMenu->actions())
            t << a->text();
        return t;
    }
};

// The list filled as the plain reading does it, its count shown.
inline void riempi(TfrmElenchi* f, const QStringList& righe) {
    FileElenchi::letturaSemplice(righe, *f->contatti);
    f->mostraConteggio();
}

inline QString selezionato(const TfrmElenchi* f) {
    const qsizetype r = f->selezionata();
    return r < 0 ? QStringLiteral("<nessuno>") : f->contatti->righe().at(r).toString();
}

inline QStringList testiMessaggi(const ServizioCopione& s) {
    QStringList t;
    for (const auto& d : s.domandeDi(ServizioCopione::Tipo::Messaggio))
        t << d.testo;
    return t;
}

// Opens a list file through "Apri elenco...", as the user does.
inline TfrmElenchi* apri(ProgrammaDiProva& p, const QString& percorso) {
    p.servizio.fileDaAprire << QStringList{percorso};
    p.cornice().ui->FApriElenco->trigger();
    return p.cornice().attiva();
}
