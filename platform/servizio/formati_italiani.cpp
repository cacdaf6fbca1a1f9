/*
 * Turns dates, times and file sizes into Italian text and reads typed times and days back. The
 * leggi functions match the whole text against fixed patterns, then check the numbers, and return
 * nothing on failure. The inizio functions test only the shape of unfinished text, so what they
 * accept may still be refused by the readers.
 */
#include "platform/servizio/formati_italiani.h"

#include <QLocale>
#include <QRegularExpression>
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

QString dimensioneFile(qint64 byte) {
    if (byte < 1024)
        return QStringLiteral("%1 byte").arg(byte);
    static const char* const unita[] = {"KB", "MB", "GB", "TB"};
    double valore = double(byte) / 1024;
    int u = 0;
    // 1536 bytes become 1.5 and stay in KB. The bound on u keeps the index inside the table, so
    // larger sizes are all counted in TB.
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

// The month must be 1 to 12; at() throws std::out_of_range for others, including the 0 of an
// invalid date.
QString abbreviazioneMese(int mese) {
    static const std::array<const char*, 12> mesi = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                     "lug", "ago", "set", "ott", "nov", "dic"};
    return QString::fromLatin1(mesi.at(static_cast<std::size_t>(mese - 1)));
}

QString nomeAppuntoDelGiorno(QDate d) {
    return QStringLiteral("%1%2%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(abbreviazioneMese(d.month()))
        .arg(d.year() % 100, 2, 10, QLatin1Char('0'));
}

QString minuscolo(const QString& testo) {
    return italiano().toLower(testo);
}

std::optional<QTime> leggiOra(const QString& testo) {
    static const QRegularExpression conSeparatore(
        QStringLiteral("^\\s*([0-9]{1,2})\\s*[.:]\\s*([0-9]{2})\\s*$"));
    static const QRegularExpression cifre(QStringLiteral("^\\s*([0-9]{1,4})\\s*$"));
    // Stays negative when neither pattern matches, which the range check below turns into no
    // result.
    int ore = -1;
    int minuti = 0;
    if (const auto m = conSeparatore.match(testo); m.hasMatch()) {
        ore = m.captured(1).toInt();
        minuti = m.captured(2).toInt();
    } else if (const auto c = cifre.match(testo); c.hasMatch()) {
        const QString numero = c.captured(1);
        // The last two of three or four digits are minutes: "930" splits into 9 and 30. One or two
        // digits are all hours, and the empty rest converts to 0 minutes.
        const qsizetype oreCifre = numero.size() <= 2 ? numero.size() : numero.size() - 2;
        ore = numero.left(oreCifre).toInt();
        minuti = numero.mid(oreCifre).toInt();
    }
    if (ore < 0 || ore > 23 || minuti > 59)
        return std::nullopt;
    return QTime(ore, minuti);
}

// Half-typed minutes such as "9.3" pass here, though leggiOra wants two digits. Ranges are not
// checked, so "99" passes too.
bool inizioDiOra(const QString& testo) {
    static const QRegularExpression inizio(
        QStringLiteral("^\\s*([0-9]{0,4}|[0-9]{1,2}\\s*[.:]\\s*[0-9]{0,2})\\s*$"));
    return inizio.match(testo).hasMatch();
}

std::optional<QDate> leggiData(const QString& testo, QDate primoGiorno) {
    // The back reference asks for the same separator twice: "18/12/2026" matches, "18/12-2026"
    // does not.
    static const QRegularExpression numeri(QStringLiteral(
        "^\\s*([0-9]{1,2})\\s*([/.-])\\s*([0-9]{1,2})\\s*(?:\\2\\s*([0-9]{4}|[0-9]{2})\\s*)?$"));
    static const QRegularExpression parole(
        QStringLiteral("^\\s*(?:\\p{L}+\\s+)?([0-9]{1,2})\\s+(\\p{L}+)\\s+([0-9]{4})\\s*$"));
    int giorno = 0;
    int mese = 0;
    int anno = 0;
    if (const auto n = numeri.match(testo); n.hasMatch()) {
        giorno = n.captured(1).toInt();
        mese = n.captured(3).toInt();
        const QString a = n.captured(4);
        // Zero marks a missing year; "26" becomes 2026.
        anno = a.isEmpty() ? 0 : a.size() == 2 ? 2000 + a.toInt() : a.toInt();
    } else if (const auto p = parole.match(testo); p.hasMatch()) {
        giorno = p.captured(1).toInt();
        const QString nome = minuscolo(p.captured(2));
        // Full and short month names both count; an unknown name leaves mese at 0, which is
        // refused below.
        for (int m = 1; m <= 12 && mese == 0; ++m)
            if (nome == minuscolo(italiano().monthName(m)) || nome == abbreviazioneMese(m))
                mese = m;
        anno = p.captured(3).toInt();
    }
    if (mese == 0)
        return std::nullopt;
    // A year given in full is not compared with primoGiorno; a caller with an earliest day must
    // check that itself. Without a year, "18/12" from 20/12/2026 gives 18/12/2027, since the 2026
    // day is already past.
    if (anno != 0) {
        const QDate data(anno, mese, giorno);
        return data.isValid() ? std::optional(data) : std::nullopt;
    }
    // The 29th of February comes round within eight years.
    for (int a = primoGiorno.year(); a <= primoGiorno.year() + 8; ++a)
        if (const QDate data(a, mese, giorno); data.isValid() && data >= primoGiorno)
            return data;
    // Reached by days that no year has, such as 31/4.
    return std::nullopt;
}

// Checks only the characters and a length of up to 40, in no particular order; an empty text
// passes.
bool inizioDiData(const QString& testo) {
    static const QRegularExpression inizio(QStringLiteral("^[\\p{L}0-9\\s/.-]{0,40}$"));
    return inizio.match(testo).hasMatch();
}

} // namespace FormatiItaliani
