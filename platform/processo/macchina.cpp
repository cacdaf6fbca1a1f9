/*
 * Builds the machine id once per process, from the system's id or else from an MD5 of the host
 * name.
 */
#include "platform/processo/macchina.h"

#include <QCryptographicHash>
#include <QSysInfo>

QString idMacchina() {
    static const QString id = [] {
        QByteArray grezzo = QSysInfo::machineUniqueId();
        if (grezzo.isEmpty())
            grezzo = QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(),
                                              QCryptographicHash::Md5)
                         .toHex();
        QString pulito;
        // Dashes and other signs drop out and capitals turn small: "4C-1F" gives "4c1f".
        for (const char c : grezzo)
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))
                pulito += QLatin1Char(c);
            else if (c >= 'A' && c <= 'F')
                pulito += QLatin1Char(char(c - 'A' + 'a'));
        return pulito.left(32);
    }();
    return id;
}
