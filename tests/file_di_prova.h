#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

// The bytes of a file as they are on disk, empty when it cannot be read.
inline QByteArray contenuto(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes as given, with no encoding and no line-end handling.
inline bool scriviGrezzo(const QString& percorso, const QByteArray& byte) {
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(byte) == byte.size();
}

// The names in a folder, in name order: by default its files, hidden ones included;
// `filtri` keeps those that match ("*.giornale"), `tipi` says which entries count.
inline QStringList nomiIn(const QString& cartella, const QStringList& filtri = {},
                          QDir::Filters tipi = QDir::Files | QDir::Hidden | QDir::System) {
    return QDir(cartella).entryList(filtri, tipi | QDir::NoDotAndDotDot, QDir::Name);
}

// A line of `n` equal characters, for the length limits.
inline QString lunga(int n, char c = 'x') {
    return QString(n, QLatin1Char(c));
}

// Names and contents of a folder, to see that something wrote nothing there.
inline QStringList fotografia(const QString& cartella) {
    QStringList voci;
    const QDir dir(cartella);
    for (const QString& nome :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        voci << nome + QLatin1Char('=') +
                    QString::fromLatin1(contenuto(dir.filePath(nome)).toHex());
    return voci;
}

// Replaces the file as a sync tool does: the new bytes go to a temporary file beside it,
// which is then renamed over it.
inline bool sostituisciComeSincronizzatore(const QString& percorso, const QByteArray& byte) {
    const QString provvisorio = percorso + QStringLiteral(".sync-tmp");
    QFile::remove(provvisorio);
    return scriviGrezzo(provvisorio, byte) &&
           ::rename(QFile::encodeName(provvisorio).constData(),
                    QFile::encodeName(percorso).constData()) == 0;
}
