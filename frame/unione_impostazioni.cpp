#include "frame/unione_impostazioni.h"

#include "notes/appunti_recenti.h"
#include "platform/elenco_testi.h"

#include <QHash>

namespace {

QHash<QString, qsizetype> conteggi(const QStringList& righe) {
    QHash<QString, qsizetype> volte;
    for (const QString& r : righe)
        ++volte[r];
    return volte;
}

// Each line of `a` as many times as it is there more than in `b`, in the order of `a`.
QStringList differenza(const QStringList& a, const QStringList& b) {
    QHash<QString, qsizetype> daSaltare = conteggi(b);
    QStringList d;
    for (const QString& r : a) {
        const auto n = daSaltare.find(r);
        if (n != daSaltare.end() && *n > 0)
            --*n;
        else
            d << r;
    }
    return d;
}

QString chiave(const QString& riga) {
    return riga.left(riga.indexOf(QLatin1Char('='))).trimmed();
}

QString messaggio(const QString& riga) {
    const qsizetype uguale = riga.indexOf(QLatin1Char('='));
    return uguale < 0 ? QString() : riga.mid(uguale + 1);
}

// Takes out of the schedule the reminder that the file's line `riga` stood for: the line
// itself, or the reminders of its key whose messages the file joined into it.
void togli(QStringList& programma, const QString& riga) {
    if (const qsizetype i = programma.indexOf(riga); i >= 0) {
        programma.removeAt(i);
        return;
    }
    const QString k = chiave(riga);
    QList<qsizetype> stessaChiave;
    QStringList messaggi;
    for (qsizetype i = 0; i < programma.size(); ++i)
        if (chiave(programma[i]) == k) {
            stessaChiave << i;
            messaggi << messaggio(programma[i]);
        }
    if (stessaChiave.isEmpty() || messaggi.join(QStringLiteral("; ")) != messaggio(riga))
        return;
    for (qsizetype j = stessaChiave.size(); j-- > 0;)
        programma.removeAt(stessaChiave[j]);
}

} // namespace

namespace UnioneImpostazioni {

QStringList promemoria(const QStringList& nostre, const QStringList& base,
                       const QStringList& loro) {
    if (loro == base)
        return nostre;
    QStringList risultato = nostre;
    for (const QString& riga : differenza(base, loro))
        togli(risultato, riga);
    // A reminder both sides added is one reminder.
    const QStringList aggiunteQui = differenza(nostre, base);
    for (const QString& riga : differenza(differenza(loro, base), aggiunteQui))
        risultato << riga;
    return risultato;
}

QStringList recenti(const QStringList& nostre, const QStringList& base, const QStringList& loro) {
    if (loro == base)
        return nostre;
    QStringList risultato;
    for (const QStringList* lato : {&nostre, &loro})
        for (const QString& percorso : *lato)
            if (!percorso.isEmpty() && ElencoTesti::indice(risultato, percorso) < 0 &&
                risultato.size() < AppuntiRecenti::numero)
                risultato << percorso;
    while (risultato.size() < AppuntiRecenti::numero)
        risultato << QString();
    return risultato;
}

} // namespace UnioneImpostazioni
