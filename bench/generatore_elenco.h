#pragma once

#include "platform/file/codifica_testo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <random>
#include <vector>

// Lines of a list file as a user would have typed them: "Cognome Nome" and a phone
// number, some accented names, some lines equal to an earlier one but for letter case,
// a few empty lines. Windows-1252 bytes, each line ended by CR LF. The same seed gives
// the same bytes on every machine and standard library; a file can also be written with
// the same contacts in UTF-8, with or without its mark.
class GeneratoreElenco {
public:
    explicit GeneratoreElenco(std::uint32_t seme);

    // Appends the next line and its CR LF.
    void aggiungiRiga(QByteArray& destinazione);

    // A whole file of `righe` lines in memory.
    static QByteArray byte(qsizetype righe, std::uint32_t seme);
    // Writes `righe` lines block by block, so a file of any size needs little memory.
    // On failure returns false and sets `errore`.
    static bool scrivi(const QString& percorso, qint64 righe, std::uint32_t seme, QString& errore,
                       Codifica codifica = Codifica::Windows1252);

private:
    std::uint32_t estrai(std::uint32_t n);
    bool succede(std::uint32_t perMille) { return estrai(1000) < perMille; }
    const QByteArray& scegli(const std::vector<QByteArray>& tabella) {
        return tabella[estrai(static_cast<std::uint32_t>(tabella.size()))];
    }
    void aggiungiTelefono(QByteArray& riga);

    std::mt19937 caso;
    // The last contacts written, from which a line differing only in case is taken.
    std::vector<QByteArray> recenti;
    std::size_t prossimoRecente = 0;
};
