/*
 * Puts the program's questions to the user through Qt: a call builds its box or dialog on the
 * stack, runs it with exec() and turns the result into the program's own enums, texts or an empty
 * value. Such a call blocks its caller while Qt's nested event loop goes on serving the windows.
 * Boxes take their owner from proprietarioDialoghi() as they are built; a window made elsewhere is
 * tied to one by affidaAlProprietario(). Sounds share one Suoni object, which lives as long as the
 * service.
 */
#include "platform/servizio/servizio_qt.h"

#include "platform/servizio/apertura_desktop.h"
#include "platform/servizio/colonne_file_italiane.h"
#include "platform/servizio/finestra_dialogo.h"
#include "platform/servizio/finestra_input.h"
#include "platform/servizio/indirizzo_web.h"
#include "platform/servizio/messaggi.h"
#include "platform/servizio/notifica_desktop.h"
#include "platform/servizio/proprietario.h"
#include "platform/servizio/suoni.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <condition_variable>
#include <mutex>

namespace {

// The switch has no default label, so a compiler can warn when a new icon is not handled; Nessuna
// leaves it and reaches the final return.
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

// Ok is also the answer for a value outside the enum, so a box never comes up without a button.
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

// Fills in what opening and saving share; the callers add the accept and file modes. Qt's own
// dialog must be chosen first: a native one would have no tree view to find below.
void prepara(QFileDialog& d, const Servizio::Dialogo& dialogo) {
    // Qt's own dialog, the same on every desktop.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setWindowTitle(dialogo.titolo);
    d.setNameFilters(dialogo.filtri);
    // The index counts from 1: with three filters, 3 picks filtri.at(2), while 0 or 4 selects
    // nothing here and leaves Qt's own choice.
    if (dialogo.indiceFiltro >= 1 && dialogo.indiceFiltro <= dialogo.filtri.size())
        d.selectNameFilter(dialogo.filtri.at(dialogo.indiceFiltro - 1));
    d.setDefaultSuffix(dialogo.estensione);
    d.setDirectory(dialogo.cartella);
    if (!dialogo.nomeFile.isEmpty())
        d.selectFile(dialogo.nomeFile);
    // Columns as wide as their headers and contents: Italian headers are longer.
    if (auto* dettagli = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // In Qt's file model column 1 is the size and column 3 the date of last change; the other
        // columns keep their usual delegate.
        auto* colonne = new ColonneFileItaliane(dettagli);
        for (const int colonna : {1, 3})
            dettagli->setItemDelegateForColumn(colonna, colonne);
        dettagli->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
}

} // namespace

// Constructor and destructor are defined here because the header only declares Suoni, and
// unique_ptr needs the whole type to delete it. Building Suoni loads no library yet: that waits
// for the first sound.
ServizioQt::ServizioQt() : suoni(std::make_unique<Suoni>()) {}
ServizioQt::~ServizioQt() = default;

Servizio::Risposta ServizioQt::messaggio(const QString& testo, const QString& titolo, Icona icona,
                                         Pulsanti pulsanti) {
    QMessageBox box(iconaQt(icona), titolo, testo, pulsantiQt(pulsanti), proprietarioDialoghi());
    impostaBox(box);
    allargaPerTitolo(box);
    // Without an icon its empty column and the text's indent would push the text right.
    if (icona == Icona::Nessuna) {
        if (auto* spazioIcona = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            spazioIcona->hide();
        if (auto* testoBox = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            testoBox->setIndent(0);
            testoBox->setContentsMargins(0, 0, 0, 0);
        }
    }
    // Escape or the close button gives the button Qt takes as the way out: Cancel where there is
    // one, No in a box with Sì and No, Ok when it stands alone.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Risposta::Ok;
    case QMessageBox::Yes:
        return Risposta::Si;
    case QMessageBox::No:
        return Risposta::No;
    default:
        return Risposta::Annulla;
    }
}

// An empty optional means cancelled; a confirmed empty text comes back as an empty string, so
// callers can tell the two apart.
std::optional<QString> ServizioQt::inputBox(const QString& titolo, const QString& richiesta,
                                            const QString& iniziale) {
    FinestraInput box(titolo, richiesta, iniziale, proprietarioDialoghi());
    impostaBox(box);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.testo();
}

Servizio::EsitoAvviso ServizioQt::avvisoInPrimoPiano(const Avviso& avviso) {
    FinestraInput box(avviso.titolo, avviso.richiesta, avviso.messaggio, proprietarioDialoghi());
    if (!avviso.altraScelta.isEmpty())
        box.aggiungiAltraScelta(avviso.altraScelta);
    impostaBox(box);
    // Above every window of the program, and of the others too: the user may be working
    // elsewhere when the minute comes.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.ignoraTastiPer(1000);
    // Sent before exec(), which does not return until the user has answered. With the message
    // "Dentista" and the note "ore 9" the notification reads "Dentista ore 9"; the box itself does
    // not get the note.
    notificaDesktop(avviso.titolo, avviso.nota.isEmpty()
                                       ? avviso.messaggio
                                       : avviso.messaggio + QLatin1Char(' ') + avviso.nota);
    // A hidden window cannot be activated, so this is queued and runs once exec() has shown the
    // box and started its loop. With the box as context, the call is dropped if the box goes
    // first.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
        if (QWidget* cornice = finestraPrincipale())
            QApplication::alert(cornice);
    });
    switch (box.exec()) {
    case QDialog::Accepted:
        return EsitoAvviso::Confermato;
    case FinestraInput::AltraScelta:
        return EsitoAvviso::AltraScelta;
    default:
        return EsitoAvviso::Annullato;
    }
}

QStringList ServizioQt::apriFile(const Dialogo& dialogo) {
    QFileDialog d(proprietarioDialoghi());
    prepara(d, dialogo);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(dialogo.multipli ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (d.exec() != QDialog::Accepted)
        return {};
    return d.selectedFiles();
}

QString ServizioQt::salvaFile(const Dialogo& dialogo) {
    QFileDialog d(proprietarioDialoghi());
    prepara(d, dialogo);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension takes the one of the kind chosen.
    QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d](const QString& filtro) {
        // Takes the suffix from a filter ending in a single plain pattern: "Elenco (*.lst)" gives
        // "lst". "(*.*)" or several patterns do not match and leave the previous suffix, at first
        // dialogo.estensione.
        static const QRegularExpression una(QStringLiteral("\\(\\*\\.(\\w+)\\)$"));
        if (const auto trovata = una.match(filtro); trovata.hasMatch())
            d.setDefaultSuffix(trovata.captured(1));
    });
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

// Runs dialogs only: for another kind of widget, or null, nothing is shown and the answer is the
// same as for a cancelled dialog.
int ServizioQt::eseguiModale(QWidget* finestra) {
    if (auto* dialogo = qobject_cast<QDialog*>(finestra)) {
        // A QPointer, because the owner may be destroyed while the dialog runs its loop; it then
        // reads as null and the activation is skipped.
        const QPointer<QWidget> proprietario = affidaAlProprietario(dialogo);
        const int esito = dialogo->exec();
        // Qt hands the keyboard back only to a parent widget; left to the window manager it
        // can end on no window at all, or on another program.
        if (proprietario && proprietario->isVisible())
            proprietario->activateWindow();
        return esito;
    }
    return QDialog::Rejected;
}

void ServizioQt::mostraEccezione(const QString& testo) {
    messaggio(testo, Messaggi::titoloVelmora, Icona::Errore, Pulsanti::Ok);
}

// Returns only when the sound has ended or been cut off, and a file that cannot be played passes
// in silence.
void ServizioQt::suonaFile(const QString& percorso) {
    suoni->suona(CA_PROP_MEDIA_FILENAME, percorso.toLocal8Bit());
}

void ServizioQt::segnale(Segnale tipo) {
    const char* evento = tipo == Segnale::Domanda        ? "dialog-question"
                         : tipo == Segnale::Informazione ? "dialog-information"
                                                         : "bell";
    // suona() is false only when nothing could start, so the plain beep stands in for a missing
    // sound and does not follow one that was cut short.
    if (!suoni->suona(CA_PROP_EVENT_ID, QByteArray(evento)))
        QApplication::beep();
}

void ServizioQt::apriFileConShell(const QString& percorso, QObject* contesto,
                                  std::function<void()> nonAperto) {
    apriConDesktop(QUrl::fromLocalFile(percorso), contesto, std::move(nonAperto));
}

// A refused address is reported from the event loop too, never inside this call, so the caller can
// finish its own work before nonAperto runs. It is dropped if contesto is destroyed first.
void ServizioQt::apriIndirizzo(const QString& indirizzo, QObject* contesto,
                               std::function<void()> nonAperto) {
    if (indirizzoWebApribile(indirizzo))
        apriConDesktop(QUrl(indirizzo, QUrl::StrictMode), contesto, std::move(nonAperto));
    else
        QTimer::singleShot(0, contesto, std::move(nonAperto));
}

QDateTime ServizioQt::adesso() const {
    return QDateTime::currentDateTime();
}
