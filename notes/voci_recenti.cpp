#include "notes/voci_recenti.h"

#include "frame/passi_impostazioni.h"

#include <QAction>
#include <QMenu>

void creaVociRecenti(QMenu* menu) {
    for (int k = 1; k <= PassiImpostazioni::numeroRecenti; ++k) {
        const QString nome = QStringLiteral("MRU%1").arg(k);
        auto* voce = new QAction(nome, menu);
        voce->setObjectName(nome);
        voce->setVisible(false);
        menu->addAction(voce);
    }
}
