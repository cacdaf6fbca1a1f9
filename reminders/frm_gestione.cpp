#include "reminders/frm_gestione.h"

#include "frame/frm_rubrica.h"
#include "ui_frmGestione.h"

TfrmGestione::TfrmGestione(TfrmRubrica& frmRubrica)
    : ui(std::make_unique<Ui::frmGestione>()), frmRubrica(frmRubrica) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
}

TfrmGestione::~TfrmGestione() = default;
