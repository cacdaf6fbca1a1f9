/*
 * Runs the dialog that lists the scheduled reminders and lets the user add, change or delete them.
 * The schedule lives in the state shared through frmRubrica; the list is a copy rebuilt at each
 * showing, and each item carries its original schedule line as data. New and change hand over to
 * other windows and then close this one, while deletion updates list, schedule, repetitions,
 * caption and settings in place. Signals are blocked whenever the code itself moves the selection,
 * so only the user's moves reach lsbPromemoriaClick().
 */
#include "reminders/frm_gestione.h"

#include "cornice/cornice.h"
#include "platform/file/elenco_testi.h"
#include "platform/servizio/collega.h"
#include "platform/servizio/messaggi.h"
#include "reminders/frm_messaggi.h"
#include "reminders/promemoria.h"
#include "reminders/ripetizioni.h"
#include "ui_frmGestione.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace {
// Stands in the message field when there is no reminder to show.
const QString nessuno = QStringLiteral("[Nessun promemoria]");
}

TfrmGestione::TfrmGestione(Cornice& frmRubrica, TfrmMessaggi& frmMessaggi)
    : ui(*this), frmRubrica(frmRubrica), frmMessaggi(frmMessaggi) {}

TfrmGestione::~TfrmGestione() = default;

void TfrmGestione::formaFatta() {
    QPalette colori = ui->lsbPromemoria->palette();
    colori.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    ui->lsbPromemoria->setPalette(colori);
    // Without autoDefault the dialog does not pick these buttons by itself as the one that Enter
    // presses.
    ui->btnNuovo->setAutoDefault(false);
    ui->btnElimina->setAutoDefault(false);
    ui->btnChiudi->setAutoDefault(false);
    // The list handles its own keys, so Delete has to be caught in eventFilter() before it gets
    // there.
    ui->lsbPromemoria->installEventFilter(this);

    Servizio& s = frmRubrica.servizio;
    collega(ui->lsbPromemoria, &QListWidget::currentRowChanged, s, this,
            &TfrmGestione::lsbPromemoriaClick);
    collega(ui->btnNuovo, &QPushButton::clicked, s, this, &TfrmGestione::btnNuovoClick);
    collega(ui->btnModifica, &QPushButton::clicked, s, this, &TfrmGestione::btnModificaClick);
    collega(ui->btnElimina, &QPushButton::clicked, s, this, &TfrmGestione::btnEliminaClick);
    connect(ui->btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmGestione::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    proteggi(frmRubrica.servizio, [this] { FormShow(); });
}

// A long message is shown from its start.
void TfrmGestione::mostraTesto(const QString& testo) {
    ui->ediMessaggio->setText(testo);
    ui->ediMessaggio->setCursorPosition(0);
}

// Every showing rebuilds the list from the schedule.
void TfrmGestione::FormShow() {
    // Named for a screen reader once it is on show: a name given before is not heard.
    ui->lsbPromemoria->setAccessibleName(QStringLiteral("Promemoria in esecuzione"));
    // Clearing and filling would otherwise emit row changes and show messages halfway through. It
    // holds to the end of the method, which is why the first message is shown by an explicit call.
    const QSignalBlocker blocco(ui->lsbPromemoria);
    ui->lsbPromemoria->clear();
    ui->lsbPromemoria->setFocus();
    // A reminder that repeats says so after its message; the item keeps the line itself.
    const StatoCondiviso& stato = frmRubrica.stato();
    for (const QString& riga : stato.slPromemoria) {
        auto* voce = new QListWidgetItem(riga, ui->lsbPromemoria);
        voce->setData(Qt::UserRole, riga);
        // The visible text may gain a suffix, so it cannot be used to find the reminder again; the
        // data can. Both values go in with one arg() call, so a "%2" inside the message is left as
        // it is.
        if (const auto ripetizione = Ripetizioni::di(stato.slRipetizioni, riga))
            voce->setText(QStringLiteral("%1 (%2)").arg(
                riga, Ripetizioni::descrizione(ripetizione->periodo)));
    }
    if (ui->lsbPromemoria->count() == 0) {
        mostraTesto(nessuno);
        return;
    }
    seleziona(0);
    mostraMessaggio(0);
}

// Selecting from the program does not count as the user's selection.
void TfrmGestione::seleziona(int riga) {
    const QSignalBlocker blocco(ui->lsbPromemoria);
    ui->lsbPromemoria->setCurrentRow(riga);
}

// item() gives null for a row outside the list, such as the -1 of no selection, and the
// placeholder is shown.
void TfrmGestione::mostraMessaggio(int riga) {
    const QListWidgetItem* voce = ui->lsbPromemoria->item(riga);
    mostraTesto(voce ? Promemoria::messaggioDi(voce->data(Qt::UserRole).toString()) : nessuno);
}

void TfrmGestione::lsbPromemoriaClick() {
    mostraMessaggio(ui->lsbPromemoria->currentRow());
}

bool TfrmGestione::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == ui->lsbPromemoria && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        // Same path as the button, confirmation included; returning true then keeps the key from
        // the list.
        proteggi(frmRubrica.servizio, [this] { btnEliminaClick(); });
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

void TfrmGestione::btnNuovoClick() {
    frmRubrica.invoca(Cornice::Voce::FNPromemoria);
    reject();
}

void TfrmGestione::btnModificaClick() {
    const QListWidgetItem* voce = ui->lsbPromemoria->currentItem();
    if (!voce) {
        frmRubrica.servizio.segnale(Servizio::Segnale::Campanello);
        return;
    }
    // The form is given the stored line, not the text on show, which may carry the repetition.
    frmMessaggi.preparaModifica(voce->data(Qt::UserRole).toString());
    const Cornice::InDialogo dialogo(frmRubrica);
    frmRubrica.servizio.eseguiModale(&frmMessaggi);
    // The list is not refreshed here: the dialog closes, and its next showing reads the schedule
    // again.
    reject();
}

void TfrmGestione::btnEliminaClick() {
    const int k = ui->lsbPromemoria->currentRow();
    if (k < 0) {
        frmRubrica.servizio.segnale(Servizio::Segnale::Campanello);
        return;
    }
    if (!Messaggi::conferma(frmRubrica.servizio,
                            QStringLiteral("Eliminare il promemoria selezionato?")))
        return;
    // Copied before the item is deleted, because the schedule and the repetitions are searched by
    // this text, not by row.
    const QString riga = ui->lsbPromemoria->item(k)->data(Qt::UserRole).toString();
    {
        // Taking out the current item makes Qt choose another row, which would call
        // lsbPromemoriaClick() in the middle of the deletion.
        const QSignalBlocker blocco(ui->lsbPromemoria);
        delete ui->lsbPromemoria->takeItem(k);
    }
    ElencoTesti::rimuoviPrimo(frmRubrica.stato().slPromemoria, riga);
    Ripetizioni::togli(frmRubrica.stato().slRipetizioni, riga);
    if (k > 0) {
        seleziona(k - 1);
    } else {
        seleziona(ui->lsbPromemoria->count() > 0 ? 0 : -1);
        mostraTesto(nessuno);
    }
    // Caption and settings come last, once the line has been taken out of both shared lists, so
    // that the count is the new one.
    frmRubrica.impostaDidascalia(
        Promemoria::didascaliaCornice(frmRubrica.stato().slPromemoria.size()));
    frmRubrica.registraImpostazioni();
}
