/*
 * Parses the address in strict mode, which refuses malformed text instead of repairing it, and
 * also demands a host.
 */
#include "platform/servizio/indirizzo_web.h"

#include <QUrl>

bool indirizzoWebApribile(const QString& indirizzo) {
    const QUrl url(indirizzo, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (schema == QLatin1String("http") || schema == QLatin1String("https"));
}
