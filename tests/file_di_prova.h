#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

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
