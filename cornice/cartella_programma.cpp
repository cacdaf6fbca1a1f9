/*
 * Splits the executable's path once into folder and base name, then resolves names against that
 * folder, whatever the current directory is.
 */
#include "cornice/cartella_programma.h"

#include "platform/processo/macchina.h"

#include <QDir>
#include <QFileInfo>

CartellaProgramma::CartellaProgramma(const QString& eseguibile)
    : cartella(QFileInfo(eseguibile).absolutePath()),
      nomeBase(QFileInfo(eseguibile).completeBaseName()) {}

QString CartellaProgramma::fileImpostazioni() const {
    // Just the last suffix is dropped: "rubrica.2.exe" gives "rubrica.2.ini".
    return dentro(nomeBase + QStringLiteral(".ini"));
}

QString CartellaProgramma::cartellaGiornali() const {
    return dentro(QStringLiteral("Ripristino/") + idMacchina());
}

QString CartellaProgramma::dentro(const QString& nome) const {
    // An absolute `nome` comes back unchanged.
    return QDir(cartella).filePath(nome);
}

void CartellaProgramma::prepara() const {
    rendiCorrente();
    for (const char* nome : {"Appunti", "Elenchi", "Suoni"}) {
        const QString sotto = QString::fromLatin1(nome);
        // A plain file of that name fails this test too, and mkdir() then creates nothing.
        if (!QFileInfo(dentro(sotto)).isDir())
            QDir(cartella).mkdir(sotto);
    }
}

void CartellaProgramma::rendiCorrente() const {
    QDir::setCurrent(cartella);
}
