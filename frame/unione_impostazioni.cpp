#include "frame/unione_impostazioni.h"

#include "notes/appunti_recenti.h"
#include "platform/file/elenco_testi.h"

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

const QString separatore = QStringLiteral("; ");

// The reminders a file's lines stand for: the file joins the messages of one minute in one
// line, "key=first; second".
QStringList singoli(const QStringList& righe) {
    QStringList uno;
    for (const QString& riga : righe)
        for (const QString& m : messaggio(riga).split(separatore))
            uno << chiave(riga) + QLatin1Char('=') + m;
    return uno;
}

// Takes out of the schedule the reminder `riga`: the line itself, or its message out of a
// line of the same key that joins several.
void togli(QStringList& programma, const QString& riga) {
    if (const qsizetype i = programma.indexOf(riga); i >= 0) {
        programma.removeAt(i);
        return;
    }
    const QString k = chiave(riga);
    const QString m = messaggio(riga);
    for (qsizetype i = 0; i < programma.size(); ++i) {
        if (chiave(programma[i]) != k)
            continue;
        QStringList messaggi = messaggio(programma[i]).split(separatore);
        if (!messaggi.removeOne(m))
            continue;
        if (messaggi.isEmpty())
            programma.removeAt(i);
        else
            programma[i] = programma[i].left(programma[i].indexOf(QLatin1Char('=')) + 1) +
                           messaggi.join(separatore);
        return;
    }
}

} // namespace

namespace UnioneImpostazioni {

QStringList promemoria(const QStringList& nostre, const QStringList& base,
                       const QStringList& loro) {
    if (loro == base)
        return nostre;
    // Told reminder by reminder: a minute's line that gained a message gained a reminder.
    const QStringList allaBase = singoli(base), loroSingoli = singoli(loro);
    QStringList risultato = nostre;
    for (const QString& riga : differenza(allaBase, loroSingoli))
        togli(risultato, riga);
    // A reminder both sides added is one reminder.
    const QStringList aggiunteQui = differenza(singoli(nostre), allaBase);
    for (const QString& riga : differenza(differenza(loroSingoli, allaBase), aggiunteQui))
        risultato << riga;
    return risultato;
}

QStringList righe(const QStringList& nostre, const QStringList& base, const QStringList& loro) {
    if (loro == base)
        return nostre;
    QStringList risultato = nostre;
    for (const QString& riga : differenza(base, loro))
        risultato.removeOne(riga);
    risultato << differenza(differenza(loro, base), differenza(nostre, base));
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
