/*
 * Sends one Notify call over the session bus and returns without waiting for a reply; with no
 * session bus it returns before building the call.
 */
#include "platform/servizio/notifica_desktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QVariantMap>

void notificaDesktop(const QString& titolo, const QString& testo) {
    QDBusConnection sessione = QDBusConnection::sessionBus();
    if (!sessione.isConnected())
        return;
    const QString icona =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velmora.svg"));
    QDBusMessage chiamata = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The order is fixed by the Notify method. The 0 asks for a new notification instead of
    // replacing one, -1 leaves the duration to the desktop, and the icon is a full path when
    // velmora.svg lies beside the program, else a theme name.
    chiamata << QStringLiteral("Velmora") << 0u
             << (QFileInfo::exists(icona) ? icona : QStringLiteral("velmora")) << titolo << testo
             << QStringList() << QVariantMap() << -1;
    // No answer is awaited: the alert must not wait on the desktop.
    chiamata.setAutoStartService(false);
    sessione.send(chiamata);
}
