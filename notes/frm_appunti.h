#pragma once

#include "notes/file_appunto.h"
#include "notes/registro_appunti.h"
#include "platform/servizio/dialogo_pigro.h"

class Cornice;
namespace Ui {
class frmAppunti;
}

// The notes pad: a modal, always-on-top dialog that edits one note file at a time.
class TfrmAppunti : public DialogoPigro {
    Q_OBJECT
public:
    explicit TfrmAppunti(Cornice& frmRubrica);
    ~TfrmAppunti() override;

    const FormaPigra<Ui::frmAppunti> ui;

    Codifica codifica = Codifica::Windows1252; // the note's, kept for writing it back

    // Loads the note, records it as the most recent and shows the pad. A file that
    // cannot be read changes nothing. Today's note need not exist yet.
    void apri(const QString& percorso, bool puoMancare = false);
    // Shows the note of an earlier run with the text its journal kept, as changed.
    void ripristina(const AppuntoDaRipristinare& appunto);

    void btnOKClick();
    // Whether the pad may close: asks about unsaved changes.
    bool FormClose();

    void done(int risultato) override;

protected:
    void showEvent(QShowEvent* evento) override;
    void formaFatta() override;

private:
    void FormCreate();
    void FormShow();
    void salva();
    QString conservaAltraVersione(const QString& percorso);
    void mostra(const QString& percorso, const Appunto& appunto,
                const AppuntoDaRipristinare* ripristinato);
    void testoCambiato(int posizione, int rimossi, int aggiunti);
    void notaForseCambiata(const QString& percorso);

    Cornice& frmRubrica;
    RegistroAppunti registro;
    bool caricamento = false; // the text is being replaced by a note's
    qsizetype lunghezza = 0;  // of the text, as the journal knows it
    // The note's file as the pad read or last wrote it, to tell another program's change.
    IdentitaFile notaLetta;
    QString testoLetto;
    QString osservata; // the note whose file is watched while the pad is shown
};
