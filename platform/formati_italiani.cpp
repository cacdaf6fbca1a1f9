/*
 * Formats dates, times, sizes and text with fixed patterns or one shared Italian locale, built on
 * first use.
 */
#include "platform/formati_italiani.h"

#include <QLocale>
#include <array>

namespace {

const QLocale& italiano() {
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

} // namespace

namespace FormatiItaliani {

QString dataBreve(QDate data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

// Units step by 1024 and stop at TB, so larger sizes just give a larger number: 1536 gives "1,5
// KB".
QString dimensioneFile(qint64 byte) {
    if (byte < 1024)
        return QStringLiteral("%1 byte").arg(byte);
    static const char* const unita[] = {"KB", "MB", "GB", "TB"};
    double valore = double(byte) / 1024;
    int u = 0;
    while (valore >= 1024 && u < 3) {
        valore /= 1024;
        ++u;
    }
    return QStringLiteral("%1 %2").arg(italiano().toString(valore, 'f', 1),
                                       QLatin1String(unita[u]));
}

QString oraLunga(QTime ora) {
    return ora.toString(QStringLiteral("H.mm.ss"));
}

QString dataLunga(QDate data) {
    return italiano().toString(data, QLocale::LongFormat);
}

// Takes 1 to 12; at() throws std::out_of_range for others, 0 included, as the cast makes -1 a huge
// index.
QString abbreviazioneMese(int mese) {
    static const std::array<const char*, 12> mesi = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                     "lug", "ago", "set", "ott", "nov", "dic"};
    return QString::fromLatin1(mesi.at(static_cast<std::size_t>(mese - 1)));
}

// Day and year are padded to two digits: 5 March 2007 gives "05mar07". An invalid date has month 0
// and throws.
QString nomeAppuntoDelGiorno(QDate d) {
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(abbreviazioneMese(d.month()))
        .arg(d.year() % 100, 2, 10, QLatin1Char('0'));
}

QString minuscolo(const QString& testo) {
    return italiano().toLower(testo);
}

} // namespace FormatiItaliani
