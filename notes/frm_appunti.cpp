#include "notes/frm_appunti.h"

#include "frame/frm_rubrica.h"
#include "platform/guardia.h"
#include "ui_frmAppunti.h"
#include "ui_frmRubrica.h"

TfrmAppunti::TfrmAppunti(TfrmRubrica& frmRubrica)
    : ui(std::make_unique<Ui::frmAppunti>()), frmRubrica(frmRubrica) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
    proteggi(frmRubrica.servizio, [this] { FormCreate(); });
}

TfrmAppunti::~TfrmAppunti() = default;

// Opens the first list windows: the default lists when any are recorded, else a new one.
void TfrmAppunti::FormCreate() {
    if (frmRubrica.slPredefiniti.isEmpty())
        frmRubrica.ui->FNElenco->trigger();
    else
        frmRubrica.ui->FPRichiama->trigger();
}
