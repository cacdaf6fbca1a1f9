#include "platform/processo/nome_istanza.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString nomeIstanza(const QString& cartella, uint utente) {
    const QFileInfo info(cartella);
    QString canonico = info.canonicalFilePath();
    // A folder that does not exist has no canonical path: its clean absolute one stands in.
    if (canonico.isEmpty())
        canonico = QDir::cleanPath(info.absoluteFilePath());
    // The bytes of the name on disk, so that file names that are not UTF-8 stay apart.
    const QByteArray impronta =
        QCryptographicHash::hash(QFile::encodeName(canonico), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("velmora-%1-%2").arg(utente).arg(QString::fromLatin1(impronta.left(32)));
}
