#include "platform/file_interi.h"

#include "platform/errore_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileInteri {

QByteArray leggi(const QString& percorso) {
    QFile file(percorso);
    if (QFileInfo(percorso).isDir() || !file.open(QIODevice::ReadOnly))
        ErroreFile::lettura(percorso, file);
    QByteArray contenuto = file.readAll();
    if (file.error() != QFileDevice::NoError)
        ErroreFile::lettura(percorso, file);
    return contenuto;
}

void scrivi(const QString& percorso, const QByteArray& contenuto) {
    Scrittura scrittura(percorso);
    scrittura.aggiungi(contenuto);
    scrittura.conferma();
}

Scrittura::Scrittura(QString percorso)
    : percorso(std::move(percorso)), file(std::make_unique<QSaveFile>(this->percorso)) {
    // Unbuffered: a buffered write that fails only when flushed (a full disk) goes unseen
    // by QSaveFile, which would then put the short file in the place of the old one.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        ErroreFile::scrittura(this->percorso, *file);
}

// Without a commit the temporary file is removed with the QSaveFile.
Scrittura::~Scrittura() = default;

void Scrittura::aggiungi(QByteArrayView pezzo) {
    if (file->write(pezzo.data(), pezzo.size()) != pezzo.size())
        ErroreFile::scrittura(percorso, *file);
}

void Scrittura::conferma() {
    if (!file->commit())
        ErroreFile::scrittura(percorso, *file);
}

} // namespace FileInteri
