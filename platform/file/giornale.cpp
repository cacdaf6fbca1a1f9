/*
 * Encodes, decodes and writes the recovery journals. The Giornale functions turn payloads into
 * checksummed records and read them back up to the first one that fails its checks; Pacco and
 * Spacchetta pack and unpack the fields inside a payload. Giornali opens the files and hands out
 * ScritturaGiornale writers, keeping a raw pointer to each in `aperte`, while each writer points
 * back so that either side can be destroyed first. Appending a record starts a single-shot timer
 * whose expiry syncs the file, so the writers rely on a running Qt event loop. Failures of either
 * class end in Giornali::guasto, which tells the user once.
 */
#include "platform/file/giornale.h"

#include "platform/file/chiamate_sistema.h"
#include "platform/file/errore_file.h"
#include "platform/file/file_interi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Giornale {

namespace {

constexpr char magia[] = "VLMRGIOR";
// Leaves out the terminating NUL of the array, which is not written to the file.
constexpr qsizetype lunghezzaMagia = 8;
constexpr quint16 versione = 1;
constexpr qsizetype lunghezzaIntestazione = lunghezzaMagia + 4;
// Length (4), CRC (4) and type (1); the length field counts the payload alone, so a payload of 3
// bytes makes a record of 12.
constexpr qsizetype testaRecord = 9;
// No record of a sane journal comes near this: a longer length is a torn or foreign tail.
constexpr quint32 recordMassimo = 512u * 1024 * 1024;

// Entry i is the CRC remainder of the single byte i, worked out bit by bit in the reflected form
// and at compile time, so crc32() needs one look-up per byte.
constexpr std::array<quint32, 256> tabellaCrc = [] {
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}();

void aggiungiNumero(QByteArray& byte, quint32 valore) {
    // Lowest byte first whatever the machine's own order: 258 is stored as 2, 1, 0, 0.
    const char b[4] = {char(valore), char(valore >> 8), char(valore >> 16), char(valore >> 24)};
    byte.append(b, 4);
}

quint32 leggiNumero(const char* p) {
    // Read as unsigned, since a plain char of 0x80 or more may be negative and its sign bits would
    // spill over the higher bytes.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

quint16 leggiBreve(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] | u[1] << 8);
}

} // namespace

quint32 crc32(QByteArrayView byte, quint32 crc) {
    // The inversion here undoes the one at the end of a previous call, so passing an earlier
    // result as `crc` continues it, as if both pieces had been one buffer.
    crc = ~crc;
    for (const char c : byte)
        crc = tabellaCrc[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

QByteArray intestazione(Genere genere) {
    QByteArray byte(magia, lunghezzaMagia);
    const auto g = static_cast<quint16>(genere);
    const char resto[4] = {char(versione), char(versione >> 8), char(g), char(g >> 8)};
    byte.append(resto, 4);
    return byte;
}

QByteArray record(quint8 tipo, QByteArrayView dati) {
    QByteArray byte;
    byte.reserve(testaRecord + dati.size());
    aggiungiNumero(byte, static_cast<quint32>(dati.size()));
    const char t = char(tipo);
    // Type and payload are chained through two calls, which gives the same value as the single
    // pass over both that leggi() makes.
    aggiungiNumero(byte, crc32(dati, crc32(QByteArrayView(&t, 1))));
    byte.append(t);
    byte.append(dati.data(), dati.size());
    return byte;
}

Lettura leggi(QByteArrayView byte) {
    Lettura lettura;
    // Any kind would do here: at most the eight magic bytes of it are compared, and those are the
    // same for every kind.
    const QByteArray testa = intestazione(Genere::Elenco);
    // Also true for an empty buffer, so the comparison below is skipped when there may be no data
    // to point at.
    const bool soloZeri = std::all_of(byte.begin(), byte.end(), [](char c) { return c == 0; });
    // A header cut short counts as empty if what is there agrees with the magic: "VLMRG" gives
    // Vuoto, while "ABC" falls through to Estraneo.
    if (soloZeri || (byte.size() < lunghezzaIntestazione &&
                     std::memcmp(byte.data(), testa.constData(),
                                 std::min<std::size_t>(byte.size(), lunghezzaMagia)) == 0)) {
        lettura.esito = Lettura::Esito::Vuoto;
        return lettura;
    }
    if (byte.size() < lunghezzaIntestazione ||
        std::memcmp(byte.data(), magia, lunghezzaMagia) != 0 ||
        leggiBreve(byte.data() + lunghezzaMagia) != versione)
        return lettura;
    const quint16 genere = leggiBreve(byte.data() + lunghezzaMagia + 2);
    // Checked before the cast below, so that `genere` holds a named kind whenever the result is
    // Valido.
    if (genere != quint16(Genere::Elenco) && genere != quint16(Genere::Appunti) &&
        genere != quint16(Genere::Impostazioni))
        return lettura;
    // From here on the journal is valid even without records: a bare header gives an empty list
    // and a `fineValida` of 12.
    lettura.esito = Lettura::Esito::Valido;
    lettura.genere = static_cast<Genere>(genere);
    qsizetype pos = lunghezzaIntestazione;
    while (byte.size() - pos >= testaRecord) {
        const quint32 lunghezza = leggiNumero(byte.data() + pos);
        // Tested before slicing, because the length comes from the file and sliced() requires a
        // range inside the buffer. The loop condition keeps the subtraction from going below zero.
        if (lunghezza > recordMassimo || lunghezza > byte.size() - pos - testaRecord)
            break;
        // The type byte and the payload, the part the CRC covers. For a first record with 3 bytes
        // of payload, at 12, this is bytes 20 to 23 and the next record starts at 24.
        const QByteArrayView corpo = byte.sliced(pos + 8, 1 + lunghezza);
        if (crc32(corpo) != leggiNumero(byte.data() + pos + 4))
            break;
        // toByteArray() copies, so the records do not depend on the caller's buffer.
        lettura.record.append(Record{quint8(corpo[0]), corpo.sliced(1).toByteArray()});
        pos += testaRecord + lunghezza;
    }
    // Still at the start of the record that failed, if one did; riprendi() cuts the file at the
    // offset it is given, so this value drops the torn tail.
    lettura.fineValida = pos;
    lettura.codaScartata = pos < byte.size();
    return lettura;
}

Pacco& Pacco::byte(quint8 valore) {
    contenuto.append(char(valore));
    return *this;
}

Pacco& Pacco::numero(quint32 valore) {
    aggiungiNumero(contenuto, valore);
    return *this;
}

Pacco& Pacco::testo(QStringView testo) {
    const QByteArray utf8 = testo.toUtf8();
    // The length counts UTF-8 bytes, not characters: "è" is stored as 2 followed by its two bytes.
    numero(static_cast<quint32>(utf8.size()));
    contenuto.append(utf8);
    return *this;
}

Pacco& Pacco::codifica(Codifica codifica) {
    return byte(quint8(codifica));
}

Codifica Spacchetta::codifica() {
    const quint8 c = byte();
    // The number is matched against the known encodings instead of being cast, so an unknown one
    // marks the payload invalid and the returned value is a mere placeholder.
    for (const Codifica nota : {Codifica::Windows1252, Codifica::Utf8, Codifica::Utf8ConMarca})
        if (c == quint8(nota))
            return nota;
    mancante = true;
    return Codifica::Windows1252;
}

bool Spacchetta::disponibili(qsizetype quanti) {
    // Once set, `mancante` stays set and every later read yields zero or an empty text, so a
    // caller can read all the fields and check valido() once at the end.
    if (mancante || dati.size() - posizione < quanti)
        mancante = true;
    return !mancante;
}

quint8 Spacchetta::byte() {
    return disponibili(1) ? quint8(dati[posizione++]) : 0;
}

quint32 Spacchetta::numero() {
    if (!disponibili(4))
        return 0;
    const quint32 valore = leggiNumero(dati.data() + posizione);
    posizione += 4;
    return valore;
}

QString Spacchetta::testo() {
    const quint32 lunghezza = numero();
    // If the length itself was missing, numero() returned 0 but `mancante` is set, so this fails
    // too.
    if (!disponibili(lunghezza))
        return {};
    const QString t = QString::fromUtf8(dati.sliced(posizione, lunghezza));
    posizione += lunghezza;
    return t;
}

} // namespace Giornale

namespace {

// The whole buffer, through interruptions and short writes; false with errno set.
bool scriviTutto(int fd, QByteArrayView byte) {
    qsizetype scritti = 0;
    while (scritti < byte.size()) {
        const ssize_t n = ChiamateSistema::attuali().write(
            fd, byte.data() + scritti, static_cast<std::size_t>(byte.size() - scritti));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes does not set errno, and the callers report errno, so a value
            // is given here; going round again could loop for ever.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        scritti += n;
    }
    return true;
}

} // namespace

ScritturaGiornale::ScritturaGiornale(Giornali& giornali, QString percorso, int fd, bool nuova)
    : giornali(&giornali), nome(std::move(percorso)), fd(fd), nuova(nuova) {
    timer.setSingleShot(true);
    timer.setInterval(attesaSincronizzazione);
    // No context object is needed: the timer is a member, so the connection ends together with the
    // writer that the lambda captures.
    QObject::connect(&timer, &QTimer::timeout, [this] { sincronizza(); });
    giornali.aperte.append(this);
}

ScritturaGiornale::~ScritturaGiornale() {
    chiudi();
    // Null when the Giornali object went first, in which case there is no list left to leave.
    if (giornali)
        giornali->aperte.removeOne(this);
}

void ScritturaGiornale::chiudi() {
    timer.stop();
    if (fd >= 0)
        ChiamateSistema::attuali().close(fd);
    // Makes a second call harmless, as when the destructor runs after rimuovi(), and turns
    // aperta() false.
    fd = -1;
}

bool ScritturaGiornale::aggiungi(quint8 tipo, QByteArrayView dati) {
    if (!aperta())
        return false;
    if (!scriviTutto(fd, Giornale::record(tipo, dati))) {
        // The failed write may have left part of a record. Marking the writer as failed keeps
        // further records from landing behind it, where leggi() would not reach them.
        guasto(errno);
        return false;
    }
    // Not restarted by later records: a long burst of changes still reaches the disk.
    if (!timer.isActive())
        timer.start();
    return true;
}

// A journal whose records may not be on the disk is as good as none: the user is told.
void ScritturaGiornale::sincronizza() {
    if (!aperta())
        return;
    if (ChiamateSistema::attuali().fdatasync(fd) != 0) {
        guasto(errno);
        return;
    }
    if (nuova) {
        // The journal's name, and the folders made for it, up to the program folder.
        QString cartella = QFileInfo(nome).absolutePath();
        // fdatasync on the file does not cover its directory entry. The three steps are the folder
        // of the journal, the one holding it and the one above; `nuova` is cleared after all three
        // succeed, and later syncs skip them.
        for (int livello = 0; livello < 3; ++livello) {
            if (const int errore = FileInteri::sincronizzaCartella(cartella)) {
                guasto(errore);
                return;
            }
            cartella = QFileInfo(cartella).absolutePath();
        }
        nuova = false;
    }
}

bool ScritturaGiornale::sparita() const {
    struct stat info {};
    // Asks the open descriptor, not the path, so a file deleted and replaced by another of the
    // same name is still noticed.
    return fd >= 0 && ::fstat(fd, &info) == 0 && info.st_nlink == 0;
}

void ScritturaGiornale::guasto(int errore) {
    guasta = true;
    if (giornali)
        giornali->guasto(nome, errore);
}

void ScritturaGiornale::rimuovi() {
    chiudi();
    ChiamateSistema::attuali().unlink(QFile::encodeName(nome).constData());
}

Giornali::Giornali(QString cartella, Avviso avviso, QString base)
    : percorsoCartella(std::move(cartella)), avviso(std::move(avviso)), base(std::move(base)) {}

QString Giornali::relativo(const QString& percorso) const {
    if (base.isEmpty() || percorso.isEmpty() || QDir::isRelativePath(percorso))
        return percorso;
    const QString dentro = QDir(base).relativeFilePath(percorso);
    // With base "/p", "/p/dati/a.ini" becomes "dati/a.ini", whereas "/q/a.ini" would become
    // "../q/a.ini" and is kept absolute. The slash in the test lets a name such as "..a" inside
    // the folder stay relative.
    return dentro.startsWith(QStringLiteral("../")) || dentro == QStringLiteral("..") ? percorso
                                                                                      : dentro;
}

QString Giornali::assoluto(const QString& percorso) const {
    if (base.isEmpty() || percorso.isEmpty() || !QDir::isRelativePath(percorso))
        return percorso;
    return QDir(base).filePath(percorso);
}

Giornali::~Giornali() {
    // A writer that outlives the journals writes nothing more.
    for (ScritturaGiornale* s : std::as_const(aperte)) {
        s->chiudi();
        // Keeps the writer's later destructor and guasto() from reaching this object once it is
        // gone.
        s->giornali = nullptr;
    }
}

std::unique_ptr<ScritturaGiornale> Giornali::crea(const QString& prefisso,
                                                  Giornale::Genere genere) {
    if (finiti)
        return nullptr;
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    // The folder of the journals and the one of this computer's inside it.
    for (const QString& cartella : {QFileInfo(percorsoCartella).absolutePath(), percorsoCartella})
        if (sistema.mkdir(QFile::encodeName(cartella).constData(), 0700) != 0 && errno != EEXIST) {
            guasto(cartella, errno);
            return nullptr;
        }
    // The counter is shared by all prefixes and starts at 1 in each run; O_EXCL makes an existing
    // name fail with EEXIST, so journals left by an earlier run are stepped over and not
    // overwritten.
    for (;; ++prossimo) {
        const QString percorso =
            QDir(percorsoCartella)
                .filePath(QStringLiteral("%1-%2").arg(prefisso).arg(prossimo) + estensione());
        const int fd = sistema.open(QFile::encodeName(percorso).constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            guasto(percorso, errno);
            return nullptr;
        }
        // The return below bypasses the loop's own increment.
        ++prossimo;
        std::unique_ptr<ScritturaGiornale> scrittura(
            new ScritturaGiornale(*this, percorso, fd, true));
        if (!scriviTutto(fd, Giornale::intestazione(genere))) {
            // Reported before rimuovi(), whose system calls may change errno.
            guasto(percorso, errno);
            scrittura->rimuovi();
            return nullptr;
        }
        return scrittura;
    }
}

std::unique_ptr<ScritturaGiornale> Giornali::riprendi(const QString& percorso, qint64 fineValida) {
    // Without waiting: a FIFO put in the journal's place meanwhile must not block the start.
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    const int fd = sistema.open(QFile::encodeName(percorso).constData(),
                                O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0);
    // A torn record is cut away, or the records after it would never be read.
    if (fd < 0 || sistema.ftruncate(fd, fineValida) != 0) {
        // Saved first, since close() may overwrite it.
        const int errore = errno;
        if (fd >= 0)
            sistema.close(fd);
        guasto(percorso, errore);
        return nullptr;
    }
    return std::unique_ptr<ScritturaGiornale>(new ScritturaGiornale(*this, percorso, fd, false));
}

void Giornali::chiudiTutti() {
    finiti = true;
    // rimuovi() leaves the writer in `aperte`, so the list does not change during the loop; each
    // writer takes itself out when it is destroyed.
    for (ScritturaGiornale* s : std::as_const(aperte))
        s->rimuovi();
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    // Only when empty: another computer's journals stay.
    if (sistema.rmdir(QFile::encodeName(percorsoCartella).constData()) == 0)
        sistema.rmdir(QFile::encodeName(QFileInfo(percorsoCartella).absolutePath()).constData());
}

void Giornali::guasto(const QString& percorso, int errore) {
    if (avvisato)
        return;
    // Set before the callback runs, so a failure that occurs during the notice does not raise a
    // second one.
    avvisato = true;
    QString motivo;
    try {
        // The wording is that of the program's file errors: the exception is raised just to take
        // its message and goes no further.
        ErroreFile::sistema(ErroreFile::Operazione::Scrittura, percorso, errore);
    } catch (const ErroreVelmora& e) {
        motivo = e.messaggio();
    }
    avviso(motivo + QStringLiteral("\nIl giornale di ripristino non può essere scritto: le "
                                   "modifiche non salvate andranno perse se Velmora si "
                                   "interrompe senza essere chiuso."));
}
