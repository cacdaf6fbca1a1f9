#include "notes/file_appunto.h"

#include "platform/errore.h"
#include "platform/file_interi.h"
#include "platform/formati_italiani.h"

#include <QDir>
#include <QFileInfo>

namespace FileAppunti {

Appunto daByte(QByteArrayView byte) {
    const TestoDecodificato d = CodificaTesto::decodifica(byte);
    QString testo = d.testo;
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return {testo, d.codifica};
}

Appunto leggi(const QString& percorso) {
    const QFileInfo info(percorso);
    const QString nome = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.isFile() && info.size() > dimensioneMassima)
        throw ErroreVelmora(QStringLiteral("Il file \"%1\" è troppo grande per il blocco appunti "
                                           "(più di 50 MB).")
                                .arg(nome));
    const QByteArray byte = FileInteri::leggi(percorso);
    if (byte.contains('\0'))
        throw ErroreVelmora(
            QStringLiteral("Il file \"%1\" non è un file di testo e non può essere aperto nel "
                           "blocco appunti.")
                .arg(nome));
    return daByte(byte);
}

QByteArray byte(const Appunto& appunto) {
    QString testo = appunto.testo;
    return CodificaTesto::codifica(testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
                                   appunto.codifica);
}

void scrivi(const QString& percorso, const Appunto& appunto) {
    FileInteri::scrivi(percorso, byte(appunto));
}

QString nomeDelGiorno(QDate oggi) {
    return QStringLiteral("Appunti/") + FormatiItaliani::nomeAppuntoDelGiorno(oggi) +
           QStringLiteral(".txt");
}

} // namespace FileAppunti
