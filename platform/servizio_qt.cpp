/*
 * Answers the program's requests with Qt's stock boxes, file dialogs and desktop services, and
 * plays sounds through libcanberra. Each question runs modally over the window active at that
 * moment, and its result is translated into the program's own enums, texts or an empty value. A
 * single canberra context is opened with the service and closed with it. Playing a sound holds the
 * calling thread until the sound ends or its time runs out.
 */
#include "platform/servizio_qt.h"

#include "platform/indirizzo_web.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>
#include <canberra.h>
#include <condition_variable>
#include <mutex>

namespace {

// Every icon of the enum has its case and there is no default label, so a compiler can point out a
// new one left unhandled.
QMessageBox::Icon iconaQt(Servizio::Icona icona) {
    switch (icona) {
    case Servizio::Icona::Informazione:
        return QMessageBox::Information;
    case Servizio::Icona::Domanda:
        return QMessageBox::Question;
    case Servizio::Icona::Errore:
        return QMessageBox::Critical;
    case Servizio::Icona::Nessuna:
        break;
    }
    return QMessageBox::NoIcon;
}

// Falls back to a lone Ok for a value outside the enum, so the box can still be closed by a
// button.
QMessageBox::StandardButtons pulsantiQt(Servizio::Pulsanti pulsanti) {
    switch (pulsanti) {
    case Servizio::Pulsanti::OkAnnulla:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Servizio::Pulsanti::SiNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Servizio::Pulsanti::SiNoAnnulla:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Servizio::Pulsanti::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Sets what the open and save dialogs have in common; accept mode and file mode are left to the
// callers, which set them next.
void prepara(QFileDialog& d, const Servizio::Dialogo& dialogo) {
    // Qt's own dialog, the same on every desktop.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setWindowTitle(dialogo.titolo);
    d.setNameFilters(dialogo.filtri);
    // Turns the 1-based index into a list position: 2 picks filtri.at(1). An index of 0, or one
    // past the end, is ignored and the dialog keeps the filter it starts with.
    if (dialogo.indiceFiltro >= 1 && dialogo.indiceFiltro <= dialogo.filtri.size())
        d.selectNameFilter(dialogo.filtri.at(dialogo.indiceFiltro - 1));
    d.setDefaultSuffix(dialogo.estensione);
    d.setDirectory(dialogo.cartella);
    if (!dialogo.nomeFile.isEmpty())
        d.selectFile(dialogo.nomeFile);
}

} // namespace

// Sounds through libcanberra. A file is played to its end; with no sound device or
// server canberra answers at once with an error and nothing waits.
struct ServizioQt::Suoni {
    // Null when canberra gave no context; suona() then refuses at once and the destructor has
    // nothing to release.
    ca_context* contesto = nullptr;

    Suoni() {
        if (ca_context_create(&contesto) != CA_SUCCESS)
            contesto = nullptr;
    }
    ~Suoni() {
        if (contesto)
            ca_context_destroy(contesto);
    }

    // Shared by two threads: the one that waits in suona() and canberra's, which calls fine(). The
    // mutex guards fatto.
    struct Attesa {
        std::mutex m;
        std::condition_variable finito;
        bool fatto = false;
    };

    // The flag is set under the lock, so the waiting thread cannot check it, find it false and
    // then miss the wake-up before it sleeps.
    static void fine(ca_context*, uint32_t, int, void* dati) {
        auto* a = static_cast<Attesa*>(dati);
        const std::lock_guard blocco(a->m);
        a->fatto = true;
        a->finito.notify_all();
    }

    bool suona(const char* proprieta, const QByteArray& valore) {
        if (!contesto)
            return false;
        ca_proplist* p = nullptr;
        ca_proplist_create(&p);
        ca_proplist_sets(p, proprieta, valore.constData());
        Attesa attesa;
        const int esito = ca_context_play_full(contesto, 1, p, &Suoni::fine, &attesa);
        ca_proplist_destroy(p);
        // On an error canberra does not call fine(), so waiting here would only use up the whole
        // time limit.
        if (esito != CA_SUCCESS)
            return false;
        // A sound longer than this is cut rather than left to block the program.
        std::unique_lock blocco(attesa.m);
        // The condition is tested before sleeping as well as after each wake-up: a sound that
        // ended before this point returns at once, and a spurious wake-up does not count as the
        // end.
        if (!attesa.finito.wait_for(blocco, std::chrono::seconds(30),
                                    [&] { return attesa.fatto; })) {
            ca_context_cancel(contesto, 1);
            attesa.finito.wait_for(blocco, std::chrono::seconds(2), [&] { return attesa.fatto; });
        }
        return true;
    }
};

ServizioQt::ServizioQt() : suoni(std::make_unique<Suoni>()) {}
ServizioQt::~ServizioQt() = default;

Servizio::Risposta ServizioQt::messaggio(const QString& testo, const QString& titolo, Icona icona,
                                         Pulsanti pulsanti) {
    // activeWindow() is null while another program has the focus; the box then opens without a
    // parent.
    QMessageBox box(iconaQt(icona), titolo, testo, pulsantiQt(pulsanti),
                    QApplication::activeWindow());
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Risposta::Ok;
    case QMessageBox::Yes:
        return Risposta::Si;
    case QMessageBox::No:
        return Risposta::No;
    // Cancel arrives here. In a box with only Sì and No, Escape counts as No, because Qt takes the
    // No button as the way out.
    default:
        return Risposta::Annulla;
    }
}

std::optional<QString> ServizioQt::inputBox(const QString& titolo, const QString& richiesta,
                                            const QString& iniziale) {
    // The flag is what tells a cancelled box from a confirmed empty text: the first gives no
    // value, the second an empty string.
    bool ok = false;
    QString testo = QInputDialog::getText(QApplication::activeWindow(), titolo, richiesta,
                                          QLineEdit::Normal, iniziale, &ok);
    if (!ok)
        return std::nullopt;
    return testo;
}

QStringList ServizioQt::apriFile(const Dialogo& dialogo) {
    QFileDialog d(QApplication::activeWindow());
    prepara(d, dialogo);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    // Both modes accept only files that exist; multipli decides whether one or several can be
    // chosen.
    d.setFileMode(dialogo.multipli ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (d.exec() != QDialog::Accepted)
        return {};
    return d.selectedFiles();
}

QString ServizioQt::salvaFile(const Dialogo& dialogo) {
    QFileDialog d(QApplication::activeWindow());
    prepara(d, dialogo);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

// Anything that is not a QDialog, null included, is not shown and counts as cancelled.
int ServizioQt::eseguiModale(QWidget* finestra) {
    if (auto* dialogo = qobject_cast<QDialog*>(finestra))
        return dialogo->exec();
    return QDialog::Rejected;
}

void ServizioQt::mostraEccezione(const QString& messaggio) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Velmora"), messaggio, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void ServizioQt::suonaFile(const QString& percorso) {
    // Canberra takes C strings, so the path is passed as bytes in the local encoding. The result
    // is not used: an unplayable file makes no noise and no message.
    suoni->suona(CA_PROP_MEDIA_FILENAME, percorso.toLocal8Bit());
}

void ServizioQt::segnale(Segnale tipo) {
    const char* evento = tipo == Segnale::Domanda        ? "dialog-question"
                         : tipo == Segnale::Informazione ? "dialog-information"
                                                         : "bell";
    // The event names are looked up in the desktop's sound theme; when the sound cannot be
    // started, Qt's beep takes its place.
    if (!suoni->suona(CA_PROP_EVENT_ID, QByteArray(evento)))
        QApplication::beep();
}

void ServizioQt::apriFileConShell(const QString& percorso) {
    // fromLocalFile() escapes what has a meaning in a URL: in "/tmp/a#1.lst" the # stays part of
    // the name instead of starting a fragment.
    QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}

void ServizioQt::apriIndirizzo(const QString& indirizzo) {
    // An address that the check refuses never reaches the desktop.
    if (indirizzoWebApribile(indirizzo))
        QDesktopServices::openUrl(QUrl(indirizzo, QUrl::StrictMode));
}

QDateTime ServizioQt::adesso() const {
    return QDateTime::currentDateTime();
}
