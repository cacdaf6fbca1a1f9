#pragma once

#include "confronto_righe.h"
#include "cornice/cartella_programma.h"
#include "file_di_prova.h"
#include "frame/avvio.h"
#include "frame/frm_rubrica.h"
#include "lists/elenco_aperto.h"
#include "lists/file_elenco.h"
#include "lists/frm_elenchi.h"
#include "lists/modello_contatti.h"
#include "platform/processo/macchina.h"
#include "servizio_copione.h"

#include <QListView>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The whole program in a temporary program folder, driven through the scripted service.
struct ProgrammaDiProva {
    QTemporaryDir cartella;
    ServizioCopione servizio;
    std::unique_ptr<AvvioVelmora> finestre;

    QString percorso(const QString& nome) const { return cartella.filePath(nome); }
    // The folder of this computer's recovery journals.
    QString giornali() const { return percorso(QStringLiteral("Ripristino/") + idMacchina()); }

    void avvia() {
        finestre = std::make_unique<AvvioVelmora>(servizio, CartellaProgramma(percorso("velmora")));
        cornice().show();
        QVERIFY(QTest::qWaitForWindowActive(&cornice()));
    }
    // Destroys the windows as the end of the run does.
    void termina() { finestre.reset(); }

    TfrmRubrica& cornice() const { return *finestre->frmRubrica; }

    // The frame's own item or widget of that objectName, as the user finds it in the frame;
    // a list window's of the same name is not it.
    template <typename T> T* dellaCornice(const QString& nome) const {
        for (T* trovato : cornice().findChildren<T*>(nome)) {
            const QObject* su = trovato;
            while (su && !qobject_cast<const TfrmElenchi*>(su))
                su = su->parent();
            if (!su)
                return trovato;
        }
        qFatal("La cornice non ha \"%s\"", qPrintable(nome));
    }
    QAction* voce(const QString& nome) const { return dellaCornice<QAction>(nome); }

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
            voce("FNElenco")->trigger();
    }
    QStringList barraDeiMenu() const {
        QStringList t;
        for (const QAction* a : dellaCornice<QMenuBar>("mmMenu")->actions())
            t << a->text();
        return t;
    }
};

// A window's own item or widget of that objectName, as the user finds it there.
template <typename T> T* elemento(const QObject* finestra, const QString& nome) {
    T* trovato = finestra->findChild<T*>(nome);
    if (!trovato)
        qFatal("La finestra non ha \"%s\"", qPrintable(nome));
    return trovato;
}
inline QAction* azione(const QObject* finestra, const QString& nome) {
    return elemento<QAction>(finestra, nome);
}
inline QMenu* menu(const QObject* finestra, const QString& nome) {
    return elemento<QMenu>(finestra, nome);
}
inline QListView* lista(const TfrmElenchi* f) {
    return elemento<QListView>(f, QStringLiteral("lsbContatti"));
}

// The list filled as the plain reading does it; the model's signals tell the count.
inline void riempi(TfrmElenchi* f, const QStringList& righe) {
    FileElenchi::letturaSemplice(righe, *f->elenco->contatti);
}

inline QString selezionato(const TfrmElenchi* f) {
    const qsizetype r = f->elenco->selezionata();
    return r < 0 ? QStringLiteral("<nessuno>") : f->elenco->contatti->righe().at(r).toString();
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
    p.voce("FApriElenco")->trigger();
    return p.cornice().attiva();
}
