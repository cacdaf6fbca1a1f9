#pragma once

#include "platform/file/codifica_testo.h"
#include "platform/file/giornale.h"

#include <functional>
#include <optional>

// The note of an earlier run, its text rebuilt from its journal.
struct AppuntoDaRipristinare {
    QString giornale;
    qint64 fineValida = 0;
    QString percorso;
    Codifica codifica = Codifica::Windows1252;
    QString testo;
};

namespace GiornaleAppunti {

// The note that a pad journal holds; nothing when a record is not what such a journal
// holds or a change falls outside the text. The note's file is made whole by `giornali`.
std::optional<AppuntoDaRipristinare>
interpreta(const QString& giornale, const Giornale::Lettura& lettura, const Giornali& giornali);

} // namespace GiornaleAppunti

// Follows the notes pad's text into its recovery journal: the note's name, its text as
// loaded (written once, at the first change) and then each change as the characters
// replaced and the text put in their place. The journal goes when the note is saved or
// the pad closes; destroying the pad leaves it for the next start.
class RegistroAppunti {
public:
    // Without `giornali` nothing is recorded. `testoAttuale` gives the pad's whole text,
    // with which a journal made anew starts (one that failed, or was deleted under it).
    RegistroAppunti(Giornali* giornali, std::function<QString()> testoAttuale)
        : giornali(giornali), testoAttuale(std::move(testoAttuale)) {}

    // A note loaded into the pad, or just saved: its text is the base of the changes.
    void nuovaBase(const QString& percorso, Codifica codifica, const QString& testo);
    // The characters [posizione, posizione + rimossi) of the text became `aggiunti`.
    void modifica(qsizetype posizione, qsizetype rimossi, const QString& aggiunti);
    // The whole text, when a change cannot be told exactly.
    void testo(const QString& tutto);
    // The pad closed: the changes are no longer wanted.
    void chiudi();
    // Goes on writing in the journal of an earlier run, whose note the pad now shows.
    void riprendi(const AppuntoDaRipristinare& appunto);

private:
    bool pronto();
    void scrivi(quint8 tipo, const Giornale::Pacco& pacco);

    Giornali* const giornali;
    const std::function<QString()> testoAttuale;
    std::unique_ptr<ScritturaGiornale> scrittura;
    QString percorso;
    Codifica codifica = Codifica::Windows1252;
    QString base; // kept until the journal is made
    bool guasto = false;
};
