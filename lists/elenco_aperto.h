#pragma once

#include "lists/formati_esterni.h"
#include "lists/registro_elenco.h"
#include "platform/file/codifica_testo.h"

#include <QObject>
#include <memory>
#include <optional>

class AnnullaElenco;
class Giornali;
class ModelloContatti;
class OsservatoreFile;
class QItemSelectionModel;
class QModelIndex;

// The list that a window shows, without the window: its lines and the selected one, its title
// and its file, the file's encoding, the text last searched, the modified flag, the journal
// that follows every change and the steps that take the user's changes back. The window, its
// commands and the frame all work on it, and hear through the signals what changed.
class ElencoAperto : public QObject {
    Q_OBJECT
public:
    // `osservatore` hears other programs change the list's file while the list has one.
    ElencoAperto(Giornali* giornali, OsservatoreFile& osservatore, QObject* genitore = nullptr);
    ~ElencoAperto() override;

    ModelloContatti* const contatti;
    // The selected line, shared with the list box that shows it.
    QItemSelectionModel* const selezione;
    // Follows every change of the lines into the list's recovery journal.
    const std::unique_ptr<RegistroElenco> registro;
    // Takes the user's changes back, one command at a time.
    const std::unique_ptr<AnnullaElenco> annulla;
    Codifica codifica = Codifica::Windows1252; // the file's, kept for writing it back
    QString TestoCercato;

    const QString& titolo() const { return titoloElenco; }
    void impostaTitolo(const QString& titolo);
    const QString& nomeFile() const { return NomeFile; }
    // The list now belongs to the file at `percorso` (none when empty): NomeFile, the title,
    // and the watch that hears another program change the file.
    void prendiFile(const QString& percorso);
    // The window closes: the journal ends and the file is no longer watched.
    void chiudi();
    bool chiuso() const { return chiusura; }

    // The modified flag. Each command that changes the list marks it, and marcato() tells.
    bool modificato() const { return flagModificato; }
    void marcaModificato();
    void marcaSalvato();
    // The list is as its file was read or last written: nothing to take back.
    void comeIlFile();

    // The selected line, or -1; selecting -1 leaves nothing selected.
    qsizetype selezionata() const;
    void seleziona(qsizetype riga);
    QString testoSelezionato() const;
    // The line of that text selected again where it still is, else the first line.
    void selezionaTesto(const QString& testo);

    // The list filled from a file, each way ending as a list just shown: the first line
    // selected.
    // The list file at `percorso` becomes the list's own, read as `lettura` says (a plain
    // reading may come already done, as `letto`). False, with the list left empty and
    // without a file, when a filtered reading found no valid contact.
    bool apriFile(const QString& percorso, LetturaBase lettura,
                  std::optional<FileElenco> letto = std::nullopt);
    // The contacts of another program's file, in a list titled `titolo` that belongs to no
    // file and is modified; nothing is shown when none was read.
    FormatiEsterni::Lettura importa(Importazione importazione, const QString& titolo);
    // A list recovered from its journal, modified. When its base file cannot be read, the
    // changes alone, in a list titled `titoloSenzaBase` that belongs to no file; the error
    // of that reading is returned, else an empty text.
    QString ripristina(const ElencoDaRipristinare& voce, const QString& titoloSenzaBase);

    // Finds `testo` (lower case) from the first line, as the search in all lists does in
    // each list: the line found is selected, else the first; the text stays for "Trova
    // successivo". True when found.
    bool trovaDaCapo(const QString& testo);

Q_SIGNALS:
    void titoloCambiato(const QString& titolo);
    // The list's file is another: `prima` or `dopo` is empty for none.
    void fileCambiato(const QString& prima, const QString& dopo);
    // A command marked the flag, perhaps to the value it had.
    void marcato(bool modificato);
    // The number of lines may have changed.
    void conteggioCambiato();
    // A line was selected, to be brought into view.
    void rigaSelezionata(const QModelIndex& riga);

private:
    // The one way a list read from a file is shown.
    void mostraLetto(Codifica codificaLetta, const QString& file, const QString& titolo,
                     bool modificatoDaSalvare);
    void impostaModificato(bool valore);

    OsservatoreFile& osservatore;
    QString titoloElenco;
    QString NomeFile;
    bool flagModificato = false;
    bool chiusura = false;
};
