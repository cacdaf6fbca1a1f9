#pragma once

#include "platform/codifica_testo.h"
#include "platform/servizio.h"

#include <QMdiSubWindow>
#include <QTimer>
#include <memory>

class AnnullaElenco;
class ModelloContatti;
class RegistroElenco;
class QShortcut;
class TfrmRubrica;
namespace Ui {
class frmElenchi;
}

// A list window: one contact list in a sorted list box, with its file, its last
// search text and its modified flag.
class TfrmElenchi : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TfrmElenchi(TfrmRubrica& frmRubrica);
    ~TfrmElenchi() override;

    const std::unique_ptr<Ui::frmElenchi> ui;
    ModelloContatti* const contatti;
    // Follows every change of the lines into the list's recovery journal.
    const std::unique_ptr<RegistroElenco> registro;
    // Takes the user's changes back, one command at a time.
    const std::unique_ptr<AnnullaElenco> annulla;
    QString NomeFile;
    QString TestoCercato;
    Codifica codifica = Codifica::Windows1252; // the file's, kept for writing it back
    Servizio::Dialogo dlgSalva;                // keeps what it was last set to between uses

    // The modified flag, mirrored in the enabled state of the hidden item CModificato and
    // of FSalva. It is kept here too because Qt reports every hidden action as disabled.
    bool modificato() const { return flagModificato; }
    void marcaModificato();
    void marcaSalvato();
    void mostraConteggio();
    bool chiusa() const { return chiusura; }

    // The selected line, or -1; selecting -1 leaves nothing selected.
    qsizetype selezionata() const;
    void seleziona(qsizetype riga);

    // The list now belongs to the file at `percorso`: NomeFile, the title, and the watch
    // that hears another program change the file.
    void prendiFile(const QString& percorso);

    // Enables the items of "Modifica" and of the pop-up menu from the list and the
    // program's clipboard.
    void aggiornaVoci();

    void FormActivate();
    bool FormCloseQuery();
    void MenuModificaClick();
    void pmMenuPopup(const QPoint& punto);
    void FChiudiClick();

    void MAnnullaClick();
    void FNContattoClick();
    void MModificaClick();
    void MTagliaClick();
    void MCopiaClick();
    void MIncollaClick();
    void MCancellaClick();
    void MCancellaTuttiClick();
    void MCopiaTuttiClick();

    void FSalvaClick();
    void FSalvaConNomeClick();
    void FIncorporaClick();
    void FPConfigurazioneClick();

    void MTrovaClick();
    void MSuccessivoClick();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void FormCreate();
    void FormClose();
    void impostaModificato(bool valore);
    // The list is as its file was read or last written.
    void comeIlFile();
    void cambiato();
    bool testoAccettabile(const QString& testo, qsizetype rigaModificata);
    QString tagliaConAvviso(const QString& testo);
    void avvisaDuplicato();
    QString sceltaDlgSalva(bool nuovoNome);
    void adottaFile(const QString& percorso);
    bool salvaPrimaDiChiudere();
    void scriviFile();
    void fileForseCambiato(const QString& percorso);
    void seguiFileSulDisco();
    QString testoSelezionato() const;
    void selezionaTesto(const QString& testo);

    TfrmRubrica& frmRubrica;
    bool chiusura = false;
    bool flagModificato = false;
    // Another program's change heard while a box or dialog was open: taken up after it.
    QTimer fileDaRivedere;
};
