#pragma once

#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"
#include "lists/unione_elenco.h"
#include "platform/file/giornale.h"
#include "platform/file/identita_file.h"

#include <functional>
#include <optional>

// How the journal's base, the list's file, was read into the list.
enum class LetturaBase : quint8 { Nessuna, Semplice, Filtrata };

// One change of a list as its journal holds it.
struct ModificaElenco {
    // Tutte: every line the list held, as a journal made anew starts.
    enum class Tipo : quint8 { Aggiunte = 2, Rimossa = 3, Svuotato = 4, Tutte = 6, Rimosse = 7 };
    Tipo tipo;
    QStringList righe; // the lines added, or those removed
};

// A list of an earlier run, as its journal describes it.
struct ElencoDaRipristinare {
    QString giornale;
    qint64 fineValida = 0;
    QString fileBase; // empty for a list never saved
    LetturaBase lettura = LetturaBase::Nessuna;
    QString nomeFile;
    QString titolo;
    Codifica codifica = Codifica::Windows1252;
    QList<ModificaElenco> modifiche;
};

namespace GiornaleElenco {

// The records of a list journal; nothing when one of them is not what a list journal holds.
// The files it names are made whole by `giornali`.
std::optional<ElencoDaRipristinare>
interpreta(const QString& giornale, const Giornale::Lettura& lettura, const Giornali& giornali);
// The changes made again, in order. A line that is already there (as the changes of a
// run never add one) is not added twice, and a line removed that is not there is skipped.
void applica(const QList<ModificaElenco>& modifiche, ModelloContatti& elenco);

} // namespace GiornaleElenco

// Follows every change of one list window's lines into its recovery journal. The journal
// records changes from a base, the list's file as it was read or last saved (or nothing,
// for a new list); it is made at the first change after the base and goes when the list
// is saved or its window closes. Destroying the window leaves it for the next start.
// The base is also what tells another program's changes of the file from the user's: its
// file's identity, and the list's lines as they were then.
class RegistroElenco final : public ModelloContatti::Osservatore {
public:
    struct Stato {
        QString nomeFile;
        QString titolo;
        Codifica codifica;
    };

    // Without `giornali` nothing is recorded.
    RegistroElenco(Giornali* giornali, ModelloContatti& elenco, std::function<Stato()> stato);
    ~RegistroElenco();
    RegistroElenco(const RegistroElenco&) = delete;
    RegistroElenco& operator=(const RegistroElenco&) = delete;

    // Reads the list's file into it as the new base, which is not recorded; a plain
    // reading may come already done, as `letto`, its lines in the list's order.
    FileElenchi::Lettura leggiBase(const QString& percorso, LetturaBase lettura,
                                   std::optional<FileElenco> letto = std::nullopt);
    // The list was written to `percorso`, which now has `identita`: the new base.
    void salvato(const QString& percorso, const IdentitaFile& identita);
    // The base's file as it is now differs from the one read or written: another program
    // changed, replaced or deleted it.
    bool fileCambiato() const;
    bool fileSparito() const { return !IdentitaFile::di(fileBase).esiste; }
    // Reads the base's file again in place of the list's lines, as it was read the first
    // time, with nothing recorded: the list had no changes of its own.
    FileElenchi::Lettura ricarica();
    // The base's file as it is now, read as the base was, when another program changed
    // it since; nothing when it is as it was, or gone. `percorso` must be the base's file.
    std::optional<RigheContatti> righeCambiate(const QString& percorso) const;
    // The lines as they were at the base.
    ImprontaElenco base() const;
    // Puts `righe`, just written to the base's file, in place of the list's lines.
    void sostituisci(RigheContatti righe);
    // The file name or the title changed.
    void rinominato();
    // The window closed: its changes are no longer wanted.
    void chiudi();
    // The list's changes were all taken back: it is its base again, and its journal goes.
    void tornatoAllaBase();
    // Rebuilds, in the empty list, a list of an earlier run, and goes on writing in its
    // journal. When its file cannot be read the changes alone are applied and the error
    // is returned.
    QString ripristina(const ElencoDaRipristinare& voce);

    const ScritturaGiornale* giornale() const { return scrittura.get(); }

    void aggiunte(const RigheContatti& righe) override;
    void rimossa(QStringView riga) override;
    void rimosse(const RigheContatti& righe) override;
    void svuotato() override;

private:
    void nuovaBase(const QString& file, LetturaBase lettura);
    FileElenchi::Lettura leggi(const QString& percorso, LetturaBase modo,
                               std::optional<FileElenco> letto = std::nullopt);
    bool pronto();
    void primaDiCambiare();
    void intestazione();
    void scriviRighe(quint8 tipo, const RigheContatti& righe);
    void scrivi(quint8 tipo, const Giornale::Pacco& pacco);

    Giornali* const giornali;
    ModelloContatti& elenco;
    const std::function<Stato()> stato;
    std::unique_ptr<ScritturaGiornale> scrittura;
    QString fileBase;
    LetturaBase lettura = LetturaBase::Nessuna;
    IdentitaFile identita;                  // of the base's file when it was read or written
    std::optional<ImprontaElenco> impronta; // taken at the first change after the base
    bool inPausa = false;
    bool guasto = false; // a write failed: nothing more until the next base
};
