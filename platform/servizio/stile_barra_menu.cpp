/*
 * Draws a selected but not pressed menu bar item as if it were pressed, by passing the base style
 * an altered option; everything else goes through unchanged.
 */
#include "platform/servizio/stile_barra_menu.h"

#include <QStyleOptionMenuItem>

void StileBarraMenu::drawControl(ControlElement elemento, const QStyleOption* opzione,
                                 QPainter* pittore, const QWidget* widget) const {
    if (elemento == CE_MenuBarItem && opzione->state.testFlag(State_Selected) &&
        !opzione->state.testFlag(State_Sunken)) {
        if (const auto* voce = qstyleoption_cast<const QStyleOptionMenuItem*>(opzione)) {
            // The option received is const and belongs to the caller, so the extra state goes into
            // a copy.
            QStyleOptionMenuItem evidenziata(*voce);
            evidenziata.state |= State_Sunken;
            QProxyStyle::drawControl(elemento, &evidenziata, pittore, widget);
            return;
        }
    }
    QProxyStyle::drawControl(elemento, opzione, pittore, widget);
}
