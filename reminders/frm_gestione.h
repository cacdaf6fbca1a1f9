#pragma once

#include <QDialog>
#include <memory>

class TfrmMessaggi;
class TfrmRubrica;
namespace Ui {
class frmGestione;
}

// The reminder manager: lists the pending reminders to create, modify or delete them.
class TfrmGestione : public QDialog {
    Q_OBJECT
public:
    TfrmGestione(TfrmRubrica& frmRubrica, TfrmMessaggi& frmMessaggi);
    ~TfrmGestione() override;

    const std::unique_ptr<Ui::frmGestione> ui;

    void lsbPromemoriaClick();
    void btnNuovoClick();
    void btnModificaClick();
    void btnEliminaClick();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void FormShow();
    void seleziona(int riga);
    void mostraMessaggio(int riga);
    void mostraTesto(const QString& testo);

    TfrmRubrica& frmRubrica;
    TfrmMessaggi& frmMessaggi; // the reminder editor that "Modifica" opens
};
