#pragma once

#include <QDialog>
#include <memory>

class TfrmRubrica;
namespace Ui {
class frmMessaggi;
}

// The reminder editor, which also owns the reminder timer.
class TfrmMessaggi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMessaggi(TfrmRubrica& frmRubrica);
    ~TfrmMessaggi() override;

    const std::unique_ptr<Ui::frmMessaggi> ui;

private:
    TfrmRubrica& frmRubrica;
};
