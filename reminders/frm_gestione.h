#pragma once

#include <QDialog>
#include <memory>

class TfrmRubrica;
namespace Ui {
class frmGestione;
}

// The reminder manager: lists the pending reminders to modify or delete them.
class TfrmGestione : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGestione(TfrmRubrica& frmRubrica);
    ~TfrmGestione() override;

    const std::unique_ptr<Ui::frmGestione> ui;

private:
    TfrmRubrica& frmRubrica;
};
