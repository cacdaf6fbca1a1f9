#pragma once

class QWidget;

// Brings a main window back to the user: restored if it was minimised, raised and made
// active; a modal window open over it comes to the front with it, since it has the keys.
void portaInPrimoPiano(QWidget& finestra);
