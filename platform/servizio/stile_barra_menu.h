#pragma once

#include <QProxyStyle>

// The menu bar's current item drawn highlighted also while the bar holds the keyboard
// focus with no menu open (after Alt alone, or Escape out of a menu): the application's
// style highlights it only while its menu is open, so the arrows seemed dead.
class StileBarraMenu : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                     const QWidget* widget = nullptr) const override;
};
