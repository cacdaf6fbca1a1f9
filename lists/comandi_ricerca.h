#pragma once

class Cornice;
class ElencoAperto;

// Finding a text in the list of a window: "Trova" asks for it, "Trova successivo" goes on
// from the selected line.
class ComandiRicerca {
public:
    ComandiRicerca(ElencoAperto& elenco, Cornice& cornice);

    void trova();
    void successivo();

private:
    ElencoAperto& elenco;
    Cornice& cornice;
};
