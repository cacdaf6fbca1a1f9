#pragma once

#include "platform/file/codifica_testo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: the report of a broken promise and a folder for the
// readers that need a file.
namespace Verifica {

// A text with every character outside printable ASCII as \uXXXX, so that a report shows
// exactly which characters differ.
inline QString mostra(QStringView testo) {
    QString r;
    for (const QChar c : testo)
        r += c.unicode() >= 0x20 && c.unicode() < 0x7F
                 ? QString(c)
                 : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

// A file's lines as an independent reading splits them: the whole text decoded at once,
// every line break made a line feed.
inline QStringList righeIndipendenti(QByteArrayView file) {
    QString testo = CodificaTesto::decodifica(file).testo;
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList righe = testo.split(QLatin1Char('\n'));
    if (righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

inline QString mostra(const QString& testo) {
    return mostra(QStringView(testo));
}

inline QString mostra(const QStringList& righe) {
    QStringList r;
    for (const QString& riga : righe)
        r << mostra(riga);
    return QLatin1Char('[') + r.join(QStringLiteral(", ")) + QLatin1Char(']');
}

inline QString mostra(const QByteArray& byte) {
    return QString::fromLatin1(byte.toHex(' '));
}

// The run's folder once made: abort() skips the destructor that would remove it.
inline QTemporaryDir* cartellaDelGiro = nullptr;

// Stops the run: libFuzzer keeps the input that led here.
[[noreturn]] inline void guasto(const char* promessa, const QString& dettagli = {}) {
    std::fprintf(stderr, "\nPROMESSA NON MANTENUTA: %s\n%s\n", promessa, qPrintable(dettagli));
    if (cartellaDelGiro)
        cartellaDelGiro->remove();
    std::abort();
}

inline void verifica(bool mantenuta, const char* promessa, const QString& dettagli = {}) {
    if (!mantenuta)
        guasto(promessa, dettagli);
}

template <class T> void uguali(const T& ottenuto, const T& atteso, const char* promessa) {
    if (!(ottenuto == atteso))
        guasto(promessa,
               QStringLiteral("atteso:   %1\nottenuto: %2").arg(mostra(atteso), mostra(ottenuto)));
}

// A folder for the whole run, removed at exit. In memory when the system has one:
// every write of the program syncs the file to disk, a wait the fuzzing does not need.
inline const QTemporaryDir& cartella() {
    static QTemporaryDir dir = [] {
        const QFileInfo memoria(QStringLiteral("/dev/shm"));
        const QString base =
            memoria.isDir() && memoria.isWritable() ? memoria.filePath() : QDir::tempPath();
        return QTemporaryDir(base + QStringLiteral("/velmora-fuzz-XXXXXX"));
    }();
    if (!dir.isValid())
        guasto("cartella temporanea", dir.errorString());
    cartellaDelGiro = &dir;
    return dir;
}

inline QString percorso(const QString& nome) {
    return cartella().filePath(nome);
}

inline void scriviGrezzo(const QString& percorso, QByteArrayView byte) {
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(byte.data(), byte.size()) != byte.size())
        guasto("scrittura del file di prova", f.errorString());
}

inline QByteArray contenuto(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        guasto("lettura del file di prova", f.errorString());
    return f.readAll();
}

} // namespace Verifica
