#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The program's own Italian regional formats, independent of the machine's locale.
namespace FormatiItaliani {

QString dataBreve(QDate data);           // 16/06/2006
QString oraLunga(QTime ora);             // 9.05.00
QString dataLunga(QDate data);           // venerdì 16 giugno 2006
QString abbreviazioneMese(int mese);     // 1 -> gen ... 12 -> dic
QString nomeAppuntoDelGiorno(QDate d);   // 16giu06
QString minuscolo(const QString& testo); // lower case by the Italian locale
QString dimensioneFile(qint64 byte);     // 512 byte, 1,5 KB, 12,3 MB

} // namespace FormatiItaliani
