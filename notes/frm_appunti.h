#pragma once

#include <QDialog>
#include <memory>

class TfrmRubrica;
namespace Ui {
class frmAppunti;
}

// The notes pad: a modal, always-on-top dialog that edits one note file at a time.
class TfrmAppunti : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAppunti(TfrmRubrica& frmRubrica);
    ~TfrmAppunti() override;

    const std::unique_ptr<Ui::frmAppunti> ui;

private:
    void FormCreate();

    TfrmRubrica& frmRubrica;
};
