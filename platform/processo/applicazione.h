#pragma once

#include "platform/servizio/servizio.h"

#include <QApplication>

// Logout, shutdown or kill: the program ends as "Esci" ends it, but with no question and
// without the windows' own closing logic, so the recovery journals stay for the next start.
// The event loop ends and the teardown in main destroys the windows, which writes the
// settings. A box of the start-up, before the loop, is left to its answer: ending its loop
// would read as one.
class FineSenzaDomande {
public:
    void richiedi();
    // Runs the event loop, unless the end was asked for before it started.
    void esegui();

private:
    bool richiesta = false;
    bool ciclo = false;
};

// The program's application object: the last line of defence, where an error that a handler
// did not catch is shown and the event loop goes on, and where the session's Quit ends the
// program without questions. The service and the end it uses live shorter than the
// application, which delivers events while it is destroyed: each is lent for the life of
// the object returned, and after that the application does without it.
class Applicazione : public QApplication {
public:
    using QApplication::QApplication;

    template <class T> class Prestito {
    public:
        Prestito(const Prestito&) = delete;
        Prestito& operator=(const Prestito&) = delete;
        ~Prestito() { puntatore = nullptr; }

    private:
        friend class Applicazione;
        Prestito(T*& p, T& oggetto) : puntatore(p) { puntatore = &oggetto; }
        T*& puntatore;
    };

    [[nodiscard]] Prestito<Servizio> servitaDa(Servizio& s) { return {servizio, s}; }
    [[nodiscard]] Prestito<FineSenzaDomande> finitaDa(FineSenzaDomande& f) { return {fine, f}; }

    // Qt answers its Quit event, which the session manager's "die" sends at logout, by
    // closing every window, and the main window's close may ask questions: here it ends
    // the program without questions instead.
    bool event(QEvent* evento) override;
    bool notify(QObject* destinatario, QEvent* evento) override;

private:
    Servizio* servizio = nullptr;
    FineSenzaDomande* fine = nullptr;
};
