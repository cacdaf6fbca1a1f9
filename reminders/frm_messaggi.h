#pragma once

#include "platform/servizio/dialogo_pigro.h"

#include <QDateTime>
#include <QHash>

class QTimer;
class Cornice;
namespace Ui {
class frmMessaggi;
}

// The reminder editor. It also announces at start the reminders that expired while the
// program was not running, and owns the reminder timer.
class TfrmMessaggi : public DialogoPigro {
    Q_OBJECT
public:
    explicit TfrmMessaggi(Cornice& frmRubrica);
    ~TfrmMessaggi() override;

    const FormaPigra<Ui::frmMessaggi> ui;

    QTimer* const tmrTemporizzatore;
    QString VecchioPromemoria;
    bool InAttesa = false;

    // Opens the editor for a new reminder at the current moment.
    void apriNuovo();
    // Prepares the editor for modifying `riga`; raises an error when its key cannot be
    // read back or its day is before the earliest day allowed.
    void preparaModifica(const QString& riga);

    // The chosen moment: the day of the date picker at the time of the time picker,
    // seconds included.
    QDateTime momentoScelto() const;
    void impostaOra(QTime ora);
    void impostaData(QDate data);

    void btnOKClick();
    bool FormCloseQuery();
    void tmrTemporizzatoreTimer();
    void avviaTemporizzatore();
    // The schedule was changed by another writer of the settings file: the caption shows
    // the new count, and the timer runs while reminders are pending.
    void promemoriaCambiati();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void formaFatta() override;

private:
    void FormCreate();
    void confermaClick();
    void suona(const QString& nome, int segnaleSostitutivo);
    QDateTime momentoDovuto(const QString& riga, const QDateTime& esaminatoFinoA);
    void avvisa(const QString& riga);
    // Moves the pending line to `momento`, its repetition with it; the count stays.
    void sposta(const QString& riga, const QDateTime& momento);

    Cornice& frmRubrica;
    QTime oraScelta;           // the time picker's value with its hidden seconds
    QDateTime ultimoEsaminato; // the last minute whose reminders were alerted
    // Reminders stored for a minute that had already been examined (the editor stayed
    // open across a tick): the next tick alerts them.
    QStringList inRitardo;
    QHash<QString, QDateTime> dovuti; // the moment of each line the ticks have met
};
