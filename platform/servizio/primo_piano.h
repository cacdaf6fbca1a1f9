#pragma once

class QWidget;

// Brings the program back to the user: the main window, once there is one, restored if it
// was minimised, raised and made active; a modal window open over it, or open before it
// exists (a question of the start-up), the same way after it, since that one has the keys.
void portaInPrimoPiano(QWidget* finestraPrincipale);
