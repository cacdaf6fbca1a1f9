// ordina_sotto_limite MB: sorts a list of 300,000 contacts, in two threads, with the address
// space limited to what the process uses and MB more. Exits with 0 when the list came out
// sorted, 1 when the sort gave up with bad_alloc on this thread, 2 when it came out unsorted;
// anything else (an end by a signal) is a fault. A process of its own, so that the heap holds
// no room freed before and every block the sort takes is asked of the system.
#include "limite_memoria.h"
#include "lists/modello_contatti.h"
#include "lists/ordine_contatti.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>
#include <new>

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 3;
    QByteArray byte;
    QRandomGenerator caso(17);
    for (int i = 0; i < 300000; ++i)
        byte += "Contatto " + QByteArray::number(caso.bounded(1000000)) + ' ' +
                QByteArray::number(i) + "\r\n";
    RigheContatti righe = RigheContatti::daFile(byte, Codifica::Windows1252,
                                                RigheContatti::misura(byte, Codifica::Windows1252));
    byte = QByteArray();
    const LimiteDiMemoria limite(std::atoll(argv[1]) * 1024 * 1024);
    if (!limite.attivo)
        return 4;
    try {
        ModelloContatti::ordina(righe);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    return std::is_sorted(
               righe.begin(), righe.end(),
               [](RigaContatto a, RigaContatto b) { return OrdineContatti::confronta(a, b) < 0; })
               ? 0
               : 2;
}
