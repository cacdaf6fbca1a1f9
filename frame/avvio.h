#pragma once

#include "lists/letture_anticipate.h"

#include <memory>

class CartellaProgramma;
class Giornali;
class Servizio;
class TfrmAppunti;
class TfrmGestione;
class TfrmMessaggi;
class TfrmRubrica;

// The four windows that live for the whole run, created in this order and destroyed
// in the reverse one: the frame last, with its list windows. The recovery journals
// outlive them all. `anticipate` holds the readings of the default lists begun before,
// which the recall at start takes.
class AvvioVelmora {
public:
    AvvioVelmora(Servizio& servizio, const CartellaProgramma& cartella,
                 LettureAnticipate anticipate = {});
    ~AvvioVelmora();

    std::unique_ptr<Giornali> giornali;
    std::unique_ptr<TfrmRubrica> frmRubrica;
    std::unique_ptr<TfrmAppunti> frmAppunti;
    std::unique_ptr<TfrmMessaggi> frmMessaggi;
    std::unique_ptr<TfrmGestione> frmGestione;
};
