#pragma once

#include "platform/servizio/dialogo_pigro.h"

class TfrmMessaggi;
class Cornice;
namespace Ui {
class frmGestione;
}

// The reminder manager: lists the pending reminders to create, modify or delete them.
class TfrmGestione : public DialogoPigro {
    Q_OBJECT
public:
    TfrmGestione(Cornice& frmRubrica, TfrmMessaggi& frmMessaggi);
    ~TfrmGestione() override;

    const FormaPigra<Ui::frmGestione> ui;

    void lsbPromemoriaClick();
    void btnNuovoClick();
    void btnModificaClick();
    void btnEliminaClick();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void formaFatta() override;

private:
    void FormShow();
    void seleziona(int riga);
    void mostraMessaggio(int riga);
    void mostraTesto(const QString& testo);

    Cornice& frmRubrica;
    TfrmMessaggi& frmMessaggi; // the reminder editor that "Modifica" opens
};
