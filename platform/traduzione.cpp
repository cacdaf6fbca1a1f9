/*
 * Loads Qt's own Italian texts and installs them; the caller owns the translator and must keep it
 * alive while they are needed.
 */
#include "platform/traduzione.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installaTraduzioneItaliana(QTranslator& traduzione) {
    if (!traduzione.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&traduzione);
}
