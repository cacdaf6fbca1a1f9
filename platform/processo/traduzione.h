#pragma once

class QTranslator;

// Loads Qt's own Italian texts (Sì, No, Annulla, the file dialogs) into the application.
// Returns false when the translation is not installed on the machine.
bool installaTraduzioneItaliana(QTranslator& traduzione);
