#pragma once

#include <QMdiSubWindow>
#include <memory>

class ComandiContatti;
class ComandiFile;
class ComandiRicerca;
class Cornice;
class ElencoAperto;
namespace Ui {
class frmElenchi;
}

// A list window: one contact list in a sorted list box, with its menus and pop-up menu.
// The list itself, which the frame reads and hears, is `elenco`; the window's widgets and
// items are its own, found by their objectName from outside.
class TfrmElenchi : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TfrmElenchi(Cornice& frmRubrica);
    ~TfrmElenchi() override;

    ElencoAperto* const elenco;

    // "File" and "Modifica", which stand in the frame's menu bar while the window is active.
    QList<QAction*> menuDaUnire() const;

    // The frame's part in the window's life: its activation, the close question of the
    // exit, and the saves of "Salva tutti" and of "Salva come predefiniti".
    void FormActivate();
    bool FormCloseQuery();
    void FSalvaClick();
    void FSalvaConNomeClick();

    // Enables the items of "Modifica" and of the pop-up menu from the list and the
    // program's clipboard.
    void aggiornaVoci();

Q_SIGNALS:
    // The close goes ahead: the window is going.
    void chiusaOra();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void FormCreate();
    void FormClose();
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
    void FIncorporaClick();
    void FPConfigurazioneClick();
    void MTrovaClick();
    void MSuccessivoClick();

    // The modified flag's mirrors: the hidden item CModificato and "Salva".
    void mostraModificato(bool modificato);

    const std::unique_ptr<Ui::frmElenchi> ui;
    Cornice& frmRubrica;
    const std::unique_ptr<ComandiContatti> comandiContatti;
    const std::unique_ptr<ComandiFile> comandiFile;
    const std::unique_ptr<ComandiRicerca> comandiRicerca;
};
