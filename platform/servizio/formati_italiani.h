#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// The program's own Italian regional formats, independent of the machine's locale.
namespace FormatiItaliani {

QString dataBreve(QDate data);           // 16/06/2006
QString oraLunga(QTime ora);             // 9.05.00
QString dataLunga(QDate data);           // venerdì 16 giugno 2006
QString abbreviazioneMese(int mese);     // 1 -> gen ... 12 -> dic
QString nomeAppuntoDelGiorno(QDate d);   // 16giu06
QString minuscolo(const QString& testo); // lower case by the Italian locale
QString dimensioneFile(qint64 byte);     // 512 byte, 1,5 KB, 12,3 MB

// A time of day as a person types it: hours and minutes with "." or ":" between them
// ("9.30", "09:30"), the same without it ("930", "0930"), or the hours alone ("9"); blanks
// around are ignored. None when the text names no time of day.
std::optional<QTime> leggiOra(const QString& testo);
// A day as a person types it: day, month and year with "/", "." or "-" between them
// ("18/12/2026", "18.12.26"), day and month alone ("18/12"), or the long date, with or
// without the day of the week ("venerdì 18 dicembre 2026", "18 dic 2026"). A missing year is
// that of the first such day on or after `primoGiorno`; two digits are a year of this century.
std::optional<QDate> leggiData(const QString& testo, QDate primoGiorno);
// The text may still become a time, or a day, as a person goes on typing.
bool inizioDiOra(const QString& testo);
bool inizioDiData(const QString& testo);

} // namespace FormatiItaliani
