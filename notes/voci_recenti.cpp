/*
 * Fills a menu with hidden numbered items, later captioned by their place in the menu, and finds
 * an item's place again from the number stored in it.
 */
#include "notes/voci_recenti.h"

#include "notes/appunti_recenti.h"

#include <QAction>
#include <QMenu>

void creaVociRecenti(QMenu* menu) {
    for (int k = 1; k <= AppuntiRecenti::numero; ++k) {
        const QString nome = QStringLiteral("MRU%1").arg(k);
        auto* voce = new QAction(nome, menu);
        voce->setObjectName(nome);
        voce->setVisible(false);
        voce->setData(k - 1);
        menu->addAction(voce);
    }
}

void didascalieRecenti(QMenu* menu, const QStringList& recenti) {
    // Items are matched to entries by place, so no other action may stand before them in the menu.
    const QList<QAction*> voci = menu->actions();
    for (qsizetype i = 0; i < voci.size() && i < recenti.size(); ++i) {
        if (recenti[i].isEmpty())
            continue;
        voci[i]->setVisible(true);
        voci[i]->setText(AppuntiRecenti::didascalia(i, recenti[i]));
    }
}

qsizetype posizioneRecente(const QAction* voce) {
    return voce->data().toInt();
}
