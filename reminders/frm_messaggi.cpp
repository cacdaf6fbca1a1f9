#include "reminders/frm_messaggi.h"

#include "frame/frm_rubrica.h"
#include "ui_frmMessaggi.h"

TfrmMessaggi::TfrmMessaggi(TfrmRubrica& frmRubrica)
    : ui(std::make_unique<Ui::frmMessaggi>()), frmRubrica(frmRubrica) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
}

TfrmMessaggi::~TfrmMessaggi() = default;
