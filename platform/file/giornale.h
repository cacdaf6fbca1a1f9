#pragma once

#include "platform/file/codifica_testo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

// A recovery journal: a file of records appended as changes happen, read back at the next
// start after a run that did not end cleanly.
//
// Layout, numbers little endian: the magic "VLMRGIOR", a 16-bit version (1) and a 16-bit
// kind, one number per kind of journal; then one record per change: a 32-bit payload length, the
// CRC-32 of the type byte and the payload, the type byte, the payload. A record cut short
// by a crash fails its length or its CRC, and the reading ends before it.
namespace Giornale {

enum class Genere : quint16 { Elenco = 1, Appunti = 2, Impostazioni = 3 };

struct Record {
    quint8 tipo = 0;
    QByteArray dati;
};

struct Lettura {
    // Vuoto: nothing of a journal reached the disk (no byte, part of a header, or zeros
    // where a power cut lost the first write); Estraneo: no journal of this version.
    enum class Esito { Valido, Vuoto, Estraneo };
    Esito esito = Esito::Estraneo;
    Genere genere = Genere::Elenco;
    QList<Record> record;
    qint64 fineValida = 0;     // the bytes up to the end of the last whole record
    bool codaScartata = false; // bytes after it, a record torn by a crash
};

Lettura leggi(QByteArrayView byte);
QByteArray intestazione(Genere genere);
QByteArray record(quint8 tipo, QByteArrayView dati);
quint32 crc32(QByteArrayView byte, quint32 crc = 0);

// A record's payload: bytes, 32-bit numbers and texts (a length and UTF-8).
class Pacco {
public:
    Pacco& byte(quint8 valore);
    Pacco& numero(quint32 valore);
    Pacco& testo(QStringView testo);
    Pacco& codifica(Codifica codifica);
    const QByteArray& dati() const { return contenuto; }

private:
    QByteArray contenuto;
};

// Reads a payload back; a field past its end, an unknown encoding or bytes left over make
// it invalid.
class Spacchetta {
public:
    explicit Spacchetta(QByteArrayView dati) : dati(dati) {}
    quint8 byte();
    quint32 numero();
    QString testo();
    Codifica codifica();
    bool integro() const { return !mancante; }
    bool valido() const { return !mancante && posizione == dati.size(); }

private:
    bool disponibili(qsizetype quanti);

    QByteArrayView dati;
    qsizetype posizione = 0;
    bool mancante = false;
};

} // namespace Giornale

class Giornali;

// One journal being written. Each record goes to the file with one write(2) on an
// O_APPEND descriptor, so a killed process loses nothing; fdatasync follows within
// attesaSincronizzazione of the first record not yet on the disk, so a power cut loses
// at most that.
class ScritturaGiornale {
public:
    static constexpr int attesaSincronizzazione = 2000; // ms

    ~ScritturaGiornale(); // closes it; the file stays for the next start
    ScritturaGiornale(const ScritturaGiornale&) = delete;
    ScritturaGiornale& operator=(const ScritturaGiornale&) = delete;

    const QString& percorso() const { return nome; }
    // False once the file is closed or a write failed: then nothing more is written, so
    // the file keeps the changes up to the failure and no later one without them.
    bool aperta() const { return fd >= 0 && !guasta; }
    // Its file was deleted under it (by hand, or by a sync tool): what is written goes
    // nowhere, and a journal made anew must take its place.
    bool sparita() const;
    bool aggiungi(quint8 tipo, QByteArrayView dati);
    // Closes the file and deletes it.
    void rimuovi();
    void sincronizza();

private:
    friend class Giornali;
    ScritturaGiornale(Giornali& giornali, QString percorso, int fd, bool nuova);
    void chiudi();
    void guasto(int errore);

    Giornali* giornali; // null once they are gone
    QString nome;
    int fd;
    bool guasta = false;
    bool nuova; // its folder entry too must reach the disk
    QTimer timer;
};

// The folder of the journals, created when the first one is, and what they share: a
// failure to write is told once in the run, and the program goes on without them. A file
// inside the program folder is named relative to it, so that a journal still names it once
// the folder has moved or is reached by another path on another computer.
class Giornali {
public:
    using Avviso = std::function<void(const QString&)>;

    // `base`: the program folder; empty, every path is written as given.
    Giornali(QString cartella, Avviso avviso, QString base = {});
    ~Giornali();
    Giornali(const Giornali&) = delete;
    Giornali& operator=(const Giornali&) = delete;

    const QString& cartella() const { return percorsoCartella; }
    static QString estensione() { return QStringLiteral(".giornale"); }
    // A path as a journal names it, and back.
    QString relativo(const QString& percorso) const;
    QString assoluto(const QString& percorso) const;

    // A new journal "<prefisso>-<n>.giornale", its header written; null, and told, when
    // it cannot be made, and null once the run has ended cleanly.
    std::unique_ptr<ScritturaGiornale> crea(const QString& prefisso, Giornale::Genere genere);
    // A journal of an earlier run, written on after its last whole record.
    std::unique_ptr<ScritturaGiornale> riprendi(const QString& percorso, qint64 fineValida);
    // The run ends cleanly: every journal of the run is deleted, and the folder if empty.
    void chiudiTutti();

private:
    friend class ScritturaGiornale;
    void guasto(const QString& percorso, int errore);

    QString percorsoCartella;
    Avviso avviso;
    QString base;
    bool avvisato = false;
    bool finiti = false;
    int prossimo = 1;
    QList<ScritturaGiornale*> aperte;
};
