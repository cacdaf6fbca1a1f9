#include "platform/processo/traduzione.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The names of keys that Qt's Italian translation leaves in English, written as an
// Italian keyboard and the guide write them ("Maiusc+Canc").
class NomiTastiItaliani : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contesto, const char* testo, const char* disambiguazione,
                      int n) const override {
        Q_UNUSED(disambiguazione);
        Q_UNUSED(n);
        if (qstrcmp(contesto, "QShortcut") == 0 && qstrcmp(testo, "Shift") == 0)
            return QStringLiteral("Maiusc");
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool installaTraduzioneItaliana(QTranslator& traduzione) {
    const bool caricata =
        traduzione.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(&traduzione);
    // Installed last, so searched first; it answers for the key names alone.
    static NomiTastiItaliani tasti;
    QCoreApplication::installTranslator(&tasti);
    return caricata;
}
