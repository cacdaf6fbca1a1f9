#pragma once

#include "platform/servizio/finestra_dialogo.h"

#include <QDialog>
#include <functional>
#include <memory>

template <typename Forma> class FormaPigra;

// A long-lived dialog of the program whose form, the controls of its .ui, is made at the
// first use: when the dialog is first shown or its controls are first reached through its
// FormaPigra. Hidden until then, it costs the start nothing; once made, the form stays.
// Each showing places it at the centre of the program's main window.
class DialogoPigro : public QDialog {
public:
    void setVisible(bool visibile) override;

protected:
    DialogoPigro();
    // What the dialog does with its controls once they are made and sized.
    virtual void formaFatta() = 0;

private:
    template <typename> friend class FormaPigra;
    std::function<void()> faiForma;
};

// The form of a DialogoPigro, reached as `ui->controllo`.
template <typename Forma> class FormaPigra {
public:
    explicit FormaPigra(DialogoPigro& dialogo) : dialogo(dialogo) {
        dialogo.faiForma = [this] { get(); };
    }
    FormaPigra(const FormaPigra&) = delete;
    FormaPigra& operator=(const FormaPigra&) = delete;

    Forma* operator->() const { return get(); }
    Forma* get() const {
        if (!forma) {
            forma = std::make_unique<Forma>();
            forma->setupUi(&dialogo);
            fissaDimensioneDialogo(&dialogo);
            dialogo.formaFatta();
        }
        return forma.get();
    }

private:
    DialogoPigro& dialogo;
    mutable std::unique_ptr<Forma> forma;
};
