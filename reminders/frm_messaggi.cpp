#include "reminders/frm_messaggi.h"

#include "cornice/cornice.h"
#include "platform/file/codifica_testo.h"
#include "platform/file/elenco_testi.h"
#include "platform/file/una_riga.h"
#include "platform/servizio/collega.h"
#include "platform/servizio/formati_italiani.h"
#include "platform/servizio/messaggi.h"
#include "reminders/promemoria.h"
#include "reminders/ripetizioni.h"
#include "ui_frmMessaggi.h"

#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

const QString titoloNuovo = QStringLiteral("Nuovo promemoria");
const QString titoloModifica = QStringLiteral("Modifica promemoria");
constexpr int minutiDiRinvio = 10;

// The start of the moment's minute in time: a day and a time of day rebuilt would name, in
// the hour repeated when summer time ends, whichever of its two moments Qt takes.
QDateTime minuto(const QDateTime& momento) {
    constexpr qint64 unMinuto = 60000;
    const qint64 ms = momento.toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(ms - ((ms % unMinuto) + unMinuto) % unMinuto);
}

} // namespace

TfrmMessaggi::TfrmMessaggi(Cornice& frmRubrica)
    : ui(*this), tmrTemporizzatore(new QTimer(this)), frmRubrica(frmRubrica) {
    tmrTemporizzatore->setObjectName(QStringLiteral("tmrTemporizzatore"));
    // A coarse timer may fire 5% of its interval late: three seconds of a minute.
    tmrTemporizzatore->setTimerType(Qt::PreciseTimer);
    Servizio& s = frmRubrica.servizio;
    collega(tmrTemporizzatore, &QTimer::timeout, s, this, &TfrmMessaggi::tmrTemporizzatoreTimer);
    proteggi(s, [this] { FormCreate(); });
}

TfrmMessaggi::~TfrmMessaggi() = default;

void TfrmMessaggi::formaFatta() {
    ui->dtpData->setDisplayFormat(
        QLocale(QLocale::Italian, QLocale::Italy).dateFormat(QLocale::LongFormat));
    ui->dtpData->setCalendarPopup(true);
    ui->dtpOra->installEventFilter(this);
    collega(ui->btnOK, &QPushButton::clicked, frmRubrica.servizio, this,
            &TfrmMessaggi::confermaClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->dtpOra, &QTimeEdit::timeChanged, this, [this](QTime ora) {
        oraScelta = QTime(ora.hour(), ora.minute(), oraScelta.second(), oraScelta.msec());
    });
}

// Announces and removes the reminders that expired while the program was not running.
void TfrmMessaggi::FormCreate() {
    QStringList& promemoria = frmRubrica.stato().slPromemoria;
    if (promemoria.isEmpty())
        return;
    const QDateTime adesso = frmRubrica.servizio.adesso();
    QStringList scaduti;
    bool cambiati = false;
    for (const QString& riga : QStringList(promemoria)) {
        const Promemoria::Orario orario = Promemoria::leggiChiave(Promemoria::chiaveDi(riga));
        impostaData(orario.data);
        impostaOra(orario.ora);
        if (Promemoria::inAttesa(Promemoria::momentoDopo(orario, adesso), adesso))
            continue;
        Messaggi::avviso(frmRubrica.servizio, Promemoria::avvisoScadenza(riga, adesso.date()),
                         QStringLiteral("Avviso di scadenza promemoria"));
        cambiati = true;
        // Told once, a repeating one waits for its next moment, not for each one missed.
        if (const auto ripetizione = Ripetizioni::di(frmRubrica.stato().slRipetizioni, riga))
            sposta(riga, Ripetizioni::prossimo(*ripetizione, adesso));
        else
            scaduti << riga;
    }
    for (const QString& riga : std::as_const(scaduti))
        ElencoTesti::rimuoviPrimo(promemoria, riga);
    if (cambiati)
        frmRubrica.registraImpostazioni();
    if (!promemoria.isEmpty()) {
        avviaTemporizzatore();
        frmRubrica.impostaDidascalia(Promemoria::didascaliaCornice(promemoria.size()));
    }
}

void TfrmMessaggi::impostaOra(QTime ora) {
    oraScelta = ora;
    ui->dtpOra->setTime(ora);
}

void TfrmMessaggi::impostaData(QDate data) {
    if (data < ui->dtpData->minimumDate())
        throw ErroreVelmora(QStringLiteral("La data %1 è precedente alla prima data consentita.")
                                .arg(FormatiItaliani::dataBreve(data)));
    ui->dtpData->setDate(data);
}

QDateTime TfrmMessaggi::momentoScelto() const {
    return Promemoria::momentoDopo({ui->dtpData->date(), oraScelta}, frmRubrica.servizio.adesso());
}

void TfrmMessaggi::apriNuovo() {
    setWindowTitle(titoloNuovo);
    ui->ediTesto->clear();
    const QDateTime adesso = frmRubrica.servizio.adesso();
    impostaOra(adesso.time());
    ui->dtpData->setMinimumDate(QDate(1900, 1, 1));
    impostaData(adesso.date());
    ui->dtpData->setMinimumDate(adesso.date());
    ui->cmbRipeti->setCurrentIndex(int(Ripetizioni::Periodo::Mai));
    ui->btnOK->setText(QStringLiteral("&Crea"));
    const Cornice::InDialogo dialogo(frmRubrica);
    frmRubrica.servizio.eseguiModale(this);
}

void TfrmMessaggi::preparaModifica(const QString& riga) {
    const Promemoria::Orario orario = Promemoria::leggiChiave(Promemoria::chiaveDi(riga));
    setWindowTitle(titoloModifica);
    VecchioPromemoria = riga;
    ui->ediTesto->setText(Promemoria::messaggioDi(riga));
    impostaOra(orario.ora);
    impostaData(orario.data);
    ui->dtpData->setMinimumDate(frmRubrica.servizio.adesso().date());
    const auto ripetizione = Ripetizioni::di(frmRubrica.stato().slRipetizioni, riga);
    ui->cmbRipeti->setCurrentIndex(
        int(ripetizione ? ripetizione->periodo : Ripetizioni::Periodo::Mai));
    ui->btnOK->setText(QStringLiteral("&Modifica"));
}

void TfrmMessaggi::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    ui->ediTesto->setFocus();
}

// Leaving a picker shows its stored value again in its own format: a time typed there first.
bool TfrmMessaggi::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == ui->dtpOra && evento->type() == QEvent::FocusOut) {
        ui->dtpOra->interpretText();
        ui->dtpOra->setTime(oraScelta);
    }
    return QDialog::eventFilter(oggetto, evento);
}

void TfrmMessaggi::confermaClick() {
    setResult(QDialog::Accepted);
    btnOKClick();
    if (FormCloseQuery())
        QDialog::done(QDialog::Accepted);
}

void TfrmMessaggi::btnOKClick() {
    if (ui->ediTesto->text().isEmpty())
        return;
    const QDateTime momento = momentoScelto();
    if (!Promemoria::inAttesa(momento, frmRubrica.servizio.adesso()))
        return;
    QString messaggio = ui->ediTesto->text().trimmed();
    if (!UnaRiga::valida(messaggio))
        return;
    if (messaggio.size() > Promemoria::lunghezzaMassima) {
        messaggio = CodificaTesto::primi(messaggio, Promemoria::lunghezzaMassima).toString();
        Messaggi::informazione(frmRubrica.servizio,
                               QStringLiteral("Il messaggio inserito supera la lunghezza "
                                              "massima consentita ed è stato ridotto a 120 "
                                              "caratteri."));
    }
    const QString riga = Promemoria::chiave(momento) + QLatin1Char('=') + messaggio;
    QStringList& promemoria = frmRubrica.stato().slPromemoria;
    const bool modifica = windowTitle() == titoloModifica;
    if (!modifica && windowTitle() != titoloNuovo)
        return;
    bool nuovo = !modifica;
    QStringList& ripetizioni = frmRubrica.stato().slRipetizioni;
    std::optional<Ripetizioni::Ripetizione> vecchiaRipetizione;
    if (modifica) {
        const qsizetype vecchio = ElencoTesti::indice(promemoria, VecchioPromemoria);
        if (vecchio >= 0) {
            vecchiaRipetizione = Ripetizioni::di(ripetizioni, promemoria[vecchio]);
            Ripetizioni::togli(ripetizioni, promemoria[vecchio]);
            promemoria.removeAt(vecchio);
        } else {
            // Its alert was confirmed meanwhile: nothing else is removed, the new line is kept.
            nuovo = true;
            Messaggi::informazione(
                frmRubrica.servizio,
                QStringLiteral("Il promemoria modificato non era più in esecuzione: è stato "
                               "registrato come nuovo promemoria."));
        }
    }
    promemoria << riga;
    if (const auto periodo = Ripetizioni::Periodo(ui->cmbRipeti->currentIndex());
        periodo != Ripetizioni::Periodo::Mai) {
        // The series keeps counting from its first moment while only the period changes.
        const bool stessoMomento = vecchiaRipetizione && Promemoria::chiaveDi(VecchioPromemoria) ==
                                                             Promemoria::chiaveDi(riga);
        const Promemoria::Orario prima = stessoMomento
                                             ? vecchiaRipetizione->prima
                                             : Promemoria::leggiChiave(Promemoria::chiaveDi(riga));
        ripetizioni << Ripetizioni::riga(riga, {periodo, prima});
    }
    if (nuovo) {
        avviaTemporizzatore();
        frmRubrica.impostaDidascalia(Promemoria::didascaliaCornice(promemoria.size()));
    }
    if (minuto(momento) <= ultimoEsaminato)
        inRitardo << riga;
    frmRubrica.registraImpostazioni();
}

bool TfrmMessaggi::FormCloseQuery() {
    if (result() != QDialog::Accepted)
        return true;
    bool resta = false;
    Servizio& s = frmRubrica.servizio;
    if (!Promemoria::inAttesa(momentoScelto(), s.adesso())) {
        resta = Messaggi::attenzioneOkAnnulla(s, QStringLiteral("Il promemoria è scaduto: "
                                                                "controllare che l'impostazione "
                                                                "dell'orario sia corretta."));
        ui->dtpOra->setFocus();
    }
    if (ui->ediTesto->text().isEmpty()) {
        resta = Messaggi::attenzioneOkAnnulla(
                    s, QStringLiteral("Non è stato assegnato alcun messaggio al promemoria.")) ||
                resta;
        ui->ediTesto->setFocus();
    } else if (!UnaRiga::valida(ui->ediTesto->text().trimmed())) {
        // Pasted text may bring a line break: the settings file could not hold it.
        Messaggi::attenzione(s, QStringLiteral("Un promemoria è una sola riga: il messaggio "
                                               "inserito contiene un'interruzione di riga o un "
                                               "carattere nullo e non è stato accettato."));
        resta = true;
        ui->ediTesto->setFocus();
    }
    return !resta;
}

void TfrmMessaggi::avviaTemporizzatore() {
    if (tmrTemporizzatore->isActive())
        return;
    tmrTemporizzatore->start(Promemoria::attesaDelTick(frmRubrica.servizio.adesso()));
    // The reminders of the minute in which the timer starts are alerted by its first tick.
    ultimoEsaminato = minuto(frmRubrica.servizio.adesso()).addSecs(-60);
}

void TfrmMessaggi::promemoriaCambiati() {
    const qsizetype n = frmRubrica.stato().slPromemoria.size();
    frmRubrica.impostaDidascalia(Promemoria::didascaliaCornice(n));
    if (n > 0)
        avviaTemporizzatore();
}

// A key names its moment once for all: the first of its moments after the minutes already
// examined when the tick first meets it. In the hour repeated in autumn a reminder whose
// alert was cancelled is not alerted again when its time comes round the second time.
QDateTime TfrmMessaggi::momentoDovuto(const QString& riga, const QDateTime& esaminatoFinoA) {
    if (const auto dovuto = dovuti.constFind(riga); dovuto != dovuti.cend())
        return *dovuto;
    const QDateTime momento = Promemoria::momentoDopo(
        Promemoria::leggiChiave(Promemoria::chiaveDi(riga)), esaminatoFinoA.addMSecs(59999));
    dovuti.insert(riga, momento);
    return momento;
}

void TfrmMessaggi::suona(const QString& nome, int segnaleSostitutivo) {
    const QString file = frmRubrica.cartella.dentro(QStringLiteral("Suoni/") + nome);
    if (QFileInfo(file).isFile())
        frmRubrica.servizio.suonaFile(file);
    else
        frmRubrica.servizio.segnale(static_cast<Servizio::Segnale>(segnaleSostitutivo));
}

// One tick: every reminder whose minute came since the last tick is alerted, in schedule
// order, with those stored late for a minute already examined. A tick that runs under an
// open alert sees only the minutes after the outer one.
void TfrmMessaggi::tmrTemporizzatoreTimer() {
    const struct RitornoCartella {
        Cornice& r;
        ~RitornoCartella() { r.cartella.rendiCorrente(); }
    } ritorno{frmRubrica};
    // The running timer set again for the start of the next minute, before any sound or
    // alert holds this tick.
    tmrTemporizzatore->setInterval(Promemoria::attesaDelTick(frmRubrica.servizio.adesso()));
    if (InAttesa)
        suona(QStringLiteral("Attesa.wav"), int(Servizio::Segnale::Domanda));
    const QDateTime adesso = minuto(frmRubrica.servizio.adesso());
    const QDateTime dopo = ultimoEsaminato;
    if (adesso > ultimoEsaminato)
        ultimoEsaminato = adesso;
    QStringList daAvvisare;
    for (const QString& riga : std::as_const(frmRubrica.stato().slPromemoria)) {
        QDateTime momento;
        try {
            momento = minuto(momentoDovuto(riga, dopo));
        } catch (const ErroreVelmora&) {
            continue; // a key written in other formats never fires
        }
        if (momento > adesso)
            continue;
        if (momento > dopo)
            daAvvisare << riga;
        else if (const qsizetype r = inRitardo.indexOf(riga); r >= 0) {
            inRitardo.removeAt(r);
            daAvvisare << riga;
        }
    }
    QStringList& promemoria = frmRubrica.stato().slPromemoria;
    // Those modified or deleted before their tick are no longer waited for.
    inRitardo.removeIf([&](const QString& riga) { return !promemoria.contains(riga); });
    dovuti.removeIf([&](const auto& dovuto) { return !promemoria.contains(dovuto.key()); });
    for (const QString& riga : std::as_const(daAvvisare)) {
        // Deleted meanwhile, under an earlier alert of this tick: nothing to alert.
        if (!promemoria.contains(riga))
            continue;
        InAttesa = true;
        suona(QStringLiteral("Scadenza.wav"), int(Servizio::Segnale::Informazione));
        avvisa(riga);
    }
}

void TfrmMessaggi::avvisa(const QString& riga) {
    QStringList& promemoria = frmRubrica.stato().slPromemoria;
    const auto ripetizione = Ripetizioni::di(frmRubrica.stato().slRipetizioni, riga);
    Servizio::Avviso avviso{QStringLiteral("Promemoria"), QStringLiteral("Messaggio:"),
                            Promemoria::messaggioDi(riga), QString(),
                            QStringLiteral("&Rimanda di %1 minuti").arg(minutiDiRinvio)};
    if (ripetizione)
        avviso.nota = QStringLiteral("(%1)").arg(Ripetizioni::descrizione(ripetizione->periodo));
    const Servizio::EsitoAvviso esito = frmRubrica.servizio.avvisoInPrimoPiano(avviso);
    // Answered after nested ticks, the line may be gone: there is nothing to move then.
    if (esito == Servizio::EsitoAvviso::Annullato || !promemoria.contains(riga))
        return;
    if (esito == Servizio::EsitoAvviso::AltraScelta) {
        sposta(riga, minuto(frmRubrica.servizio.adesso()).addSecs(60 * minutiDiRinvio));
        frmRubrica.registraImpostazioni();
        return;
    }
    if (ripetizione) {
        // Never the moment just alerted again, even with the clock put back.
        const QDateTime alertato = dovuti.value(riga, frmRubrica.servizio.adesso());
        sposta(riga, Ripetizioni::prossimo(*ripetizione,
                                           std::max(frmRubrica.servizio.adesso(), alertato)));
        frmRubrica.registraImpostazioni();
        return;
    }
    // The alert removes its own line, wherever nested ticks have left it.
    promemoria.removeAt(promemoria.indexOf(riga));
    frmRubrica.impostaDidascalia(Promemoria::didascaliaCornice(promemoria.size()));
    if (promemoria.isEmpty()) {
        InAttesa = false;
        tmrTemporizzatore->stop();
        frmRubrica.impostaDidascalia(Promemoria::didascaliaCornice(0));
    }
    frmRubrica.registraImpostazioni();
}

void TfrmMessaggi::sposta(const QString& riga, const QDateTime& momento) {
    QStringList& promemoria = frmRubrica.stato().slPromemoria;
    QStringList& ripetizioni = frmRubrica.stato().slRipetizioni;
    const QString nuova =
        Promemoria::chiave(momento) + QLatin1Char('=') + Promemoria::messaggioDi(riga);
    const qsizetype dove = promemoria.indexOf(riga);
    if (dove < 0)
        return;
    promemoria[dove] = nuova;
    if (const auto ripetizione = Ripetizioni::di(ripetizioni, riga)) {
        Ripetizioni::togli(ripetizioni, riga);
        ripetizioni << Ripetizioni::riga(nuova, *ripetizione);
    }
}
