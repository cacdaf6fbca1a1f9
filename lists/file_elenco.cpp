#include "lists/file_elenco.h"

#include "lists/modello_contatti.h"
#include "lists/ordine_contatti.h"
#include "lists/regole_contatti.h"
#include "platform/file/errore_file.h"
#include "platform/file/file_interi.h"
#include "platform/file/pagine_grandi.h"

#include <algorithm>
#include <cstring>

namespace FileElenchi {

QStringList filtri() {
    return {QStringLiteral("Elenco contatti (*.lst)"),
            QStringLiteral("Documento di testo (*.txt)")};
}

QByteArrayView finoAlNul(QByteArrayView byte) {
    if (byte.isEmpty())
        return byte;
    if (const void* nul = std::memchr(byte.data(), 0, static_cast<std::size_t>(byte.size())))
        return byte.first(static_cast<const char*>(nul) - byte.data());
    return byte;
}

namespace {

// The lines of a file's bytes, which end before any NUL. A file (`percorso` not null)
// with more lines than a list holds is refused, with its name, before a line is made.
FileElenco righeDi(QByteArray byte, const QString& percorso) {
    byte.truncate(finoAlNul(byte).size());
    FileElenco file;
    file.codifica = CodificaTesto::rileva(byte);
    const RigheContatti::Misura misura =
        RigheContatti::misura(CodificaTesto::senzaMarca(byte, file.codifica), file.codifica);
    if (!percorso.isNull() && misura.righe > righeMassime)
        ErroreFile::troppeRighe(percorso, misura.righe, righeMassime);
    file.righe = RigheContatti::daFile(std::move(byte), file.codifica, misura);
    return file;
}

} // namespace

FileElenco righe(QByteArrayView byte) {
    return righeDi(finoAlNul(byte).toByteArray(), QString());
}

FileElenco leggi(const QString& percorso) {
    return righeDi(FileInteri::leggi(percorso), percorso);
}

namespace {

// Writes the lines, each ending with CR LF, in blocks of about a megabyte: a large list
// is never held a second time whole. False, with the writing left unconfirmed, at the
// first line that the encoding cannot hold, or at the end when the Windows-1252 bytes
// would read back as UTF-8.
bool scriviRighe(FileInteri::Scrittura& scrittura, const RigheContatti& righe, Codifica codifica) {
    scrittura.aggiungi(CodificaTesto::marca(codifica));
    const qsizetype perUnita = CodificaTesto::byteMassimiPerUnita(codifica);
    // A short list needs no more than its own size.
    constexpr qsizetype blocco = 1 << 20;
    qsizetype necessari = 0;
    for (qsizetype i = 0; i < righe.size() && necessari < blocco; ++i)
        necessari += righe[i].size() * perUnita + 2;
    QByteArray pezzo(std::min(necessari, blocco), Qt::Uninitialized);
    qsizetype usati = 0;
    CodificaTesto::ControlloUtf8Apparente controllo;
    const bool scritte = righe.visita([&](const auto& testi) {
        for (qsizetype i = 0; i < righe.size(); ++i) {
            righe.anticipa(i + RigheContatti::anticipo);
            const auto r = testi[i];
            const qsizetype massimo = r.size() * perUnita + 2;
            if (massimo > pezzo.size() - usati) {
                scrittura.aggiungi(QByteArrayView(pezzo.constData(), usati));
                usati = 0;
                if (massimo > pezzo.size())
                    pezzo.resize(massimo);
            }
            char* fine = CodificaTesto::codificaIn(r, codifica, pezzo.data() + usati);
            if (!fine)
                return false;
            *fine++ = '\r';
            *fine++ = '\n';
            if (codifica == Codifica::Windows1252)
                controllo.aggiungi(
                    QByteArrayView(pezzo.constData() + usati, fine - pezzo.constData() - usati));
            usati = fine - pezzo.constData();
        }
        return true;
    });
    if (!scritte)
        return false;
    scrittura.aggiungi(QByteArrayView(pezzo.constData(), usati));
    return !controllo.sembraUtf8();
}

} // namespace

IdentitaFile scrivi(const QString& percorso, const RigheContatti& righe, Codifica codifica,
                    ArchivioVersioni* versioni) {
    // A list that Windows-1252 cannot hold whole is written as UTF-8 instead, so nothing
    // is ever replaced; that is found out while writing, and the writing starts again.
    if (codifica == Codifica::Windows1252) {
        FileInteri::Scrittura scrittura(percorso, versioni);
        if (scriviRighe(scrittura, righe, codifica))
            return scrittura.conferma();
    }
    const Codifica utf8 = CodificaTesto::conMarcaSeServe(
        righe.isEmpty() ? QString() : righe[0].primi(1).toString(),
        codifica == Codifica::Windows1252 ? Codifica::Utf8 : codifica);
    FileInteri::Scrittura scrittura(percorso, versioni);
    scriviRighe(scrittura, righe, utf8);
    return scrittura.conferma();
}

Conteggi letturaFiltrata(RigheContatti righe, ModelloContatti& elenco) {
    const RigheContatti& presenti = elenco.righe();
    // The lines as they will be stored. A longer line may also equal, whole, a line that
    // a plain reading let in.
    std::vector<quint32> candidate;
    riservaInPagineGrandi(candidate, static_cast<std::size_t>(righe.size()),
                          static_cast<std::size_t>(righe.size()));
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const RigaContatto riga = righe[i];
        if (riga.isEmpty())
            continue;
        if (riga.size() > RegoleContatti::lunghezzaMassima) {
            if (!presenti.isEmpty() && elenco.contiene(riga))
                continue;
            righe.accorcia(i, RegoleContatti::memorizzato(riga).size());
        }
        candidate.push_back(static_cast<quint32>(i));
    }
    // Of lines equal without regard to case, the first of the file, unless the list holds
    // an equal one: the list is in the same order, so one walk along it finds them all.
    std::vector<quint32> scelte = OrdineContatti::primaPerGruppo(righe, std::move(candidate));
    qsizetype presente = 0;
    std::size_t tenute = 0;
    for (std::size_t k = 0; k < scelte.size(); ++k) {
        // Past the list's last line, as in an empty list, every line is kept unread.
        if (presente == presenti.size()) {
            if (tenute < k)
                std::copy(scelte.begin() + static_cast<std::ptrdiff_t>(k), scelte.end(),
                          scelte.begin() + static_cast<std::ptrdiff_t>(tenute));
            tenute += scelte.size() - k;
            break;
        }
        const RigaContatto testo = righe[scelte[k]];
        while (presente < presenti.size() &&
               OrdineContatti::confrontaSenzaMaiuscole(presenti[presente], testo) < 0)
            ++presente;
        if (presente == presenti.size() || !OrdineContatti::uguali(presenti[presente], testo))
            scelte[tenute++] = scelte[k];
    }
    scelte.resize(tenute);
    const auto n = static_cast<qsizetype>(tenute);
    const Conteggi conteggi{n, righe.size() - n};
    righe.scegli(std::move(scelte));
    elenco.aggiungiOrdinate(std::move(righe));
    return conteggi;
}

namespace {

// Reads the file into the list.
Lettura letturaDaFile(const QString& percorso, ModelloContatti& elenco, bool filtrata) {
    FileElenco file = leggi(percorso);
    const qsizetype lette = file.righe.size();
    if (filtrata)
        return {letturaFiltrata(std::move(file.righe), elenco), file.codifica};
    letturaSemplice(std::move(file.righe), elenco);
    return {{lette, 0}, file.codifica};
}

} // namespace

Lettura letturaFiltrataDaFile(const QString& percorso, ModelloContatti& elenco) {
    return letturaDaFile(percorso, elenco, true);
}

Codifica letturaSempliceDaFile(const QString& percorso, ModelloContatti& elenco) {
    return letturaDaFile(percorso, elenco, false).codifica;
}

void letturaSemplice(RigheContatti righe, ModelloContatti& elenco) {
    elenco.aggiungiMolte(std::move(righe));
}

} // namespace FileElenchi
