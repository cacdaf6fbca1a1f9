// The settings file: a value written reads back as it was given, and a write changes
// nothing else: one line replaced or added (with its header for a new section). Deleting
// many keys at once does what deleting them one by one does. A writing pass of the
// reminders leaves out only a message that the file cannot hold, and says so.
//
// The input is "<file>\0<section>\0<key>\0<value>", split at its last three NUL bytes, so
// the file itself may hold NULs; with fewer than three, all of it is the file and a
// reminder is written. An empty file part stands for a missing file.

#include "frame/nomi_impostazioni.h"
#include "frame/passi_impostazioni.h"
#include "notes/appunti_recenti.h"
#include "platform/file/file_profilo.h"
#include "platform/servizio/errore.h"
#include "verifica.h"

#include <QHash>

#include <cstdint>

using namespace Verifica;

namespace {

struct Scrittura {
    QByteArrayView file;
    QString sezione = NomiImpostazioni::promemoria;
    QString chiave = QStringLiteral("16/06/2006 9.05");
    QString valore = QStringLiteral("Chiamare Rossi");
};

Scrittura scomponi(QByteArrayView tutto) {
    Scrittura s;
    s.file = tutto;
    qsizetype separatori[3];
    qsizetype fine = tutto.size();
    for (int k = 2; k >= 0; --k) {
        fine = fine > 0 ? tutto.first(fine).lastIndexOf('\0') : -1;
        if (fine < 0)
            return s;
        separatori[k] = fine;
    }
    const auto campo = [&](qsizetype da, qsizetype a) {
        return QString::fromUtf8(tutto.sliced(da + 1, a - da - 1));
    };
    s.file = tutto.first(separatori[0]);
    s.sezione = campo(separatori[0], separatori[1]);
    s.chiave = campo(separatori[1], separatori[2]);
    s.valore = campo(separatori[2], tutto.size());
    return s;
}

bool stesso(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool conInterruzioni(const QString& testo) {
    return testo.contains(QLatin1Char('\r')) || testo.contains(QLatin1Char('\n'));
}

// The names the program gives: a section name holds no "]"; a key is not empty, holds
// no "=" and does not start like a comment or a section header.
bool nomiDelProgramma(const Scrittura& s) {
    const QString chiave = s.chiave.trimmed();
    return !s.sezione.contains(QLatin1Char(']')) && !chiave.isEmpty() &&
           !chiave.contains(QLatin1Char('=')) && !chiave.startsWith(QLatin1Char(';')) &&
           !chiave.startsWith(QLatin1Char('['));
}

// Every section named by a header of the file, with its keys and what each reads.
struct Sezione {
    QString nome;
    QStringList chiavi;
    QStringList valori;
};

QList<Sezione> fotografia(const FileProfilo& profilo, QByteArrayView file,
                          const QString& ancheQuesta) {
    QStringList nomi{ancheQuesta};
    QString testo = CodificaTesto::decodifica(file).testo;
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
        const QString t = riga.trimmed();
        const qsizetype chiusa = t.indexOf(QLatin1Char(']'));
        if (t.startsWith(QLatin1Char('[')) && chiusa > 0)
            nomi << t.mid(1, chiusa - 1);
    }
    QList<Sezione> sezioni;
    for (const QString& nome : nomi) {
        Sezione s{nome, profilo.chiavi(nome), {}};
        for (const QString& chiave : s.chiavi)
            s.valori << profilo.leggi(nome, chiave);
        sezioni << s;
    }
    return sezioni;
}

// The sections other than the one written read as before.
void altreUguali(const FileProfilo& profilo, const QList<Sezione>& prima, const Scrittura& s,
                 const char* promessa) {
    for (const Sezione& sezione : prima) {
        if (stesso(sezione.nome, s.sezione))
            continue;
        const QStringList chiavi = profilo.chiavi(sezione.nome);
        uguali(chiavi, sezione.chiavi, promessa);
        for (qsizetype k = 0; k < chiavi.size(); ++k)
            uguali(profilo.leggi(sezione.nome, chiavi[k]), sezione.valori[k], promessa);
    }
}

// The other sections read as before; the written one holds the keys it held, and in
// `chiaviDopo` order, with the same values but for the key written.
void confronta(const FileProfilo& profilo, const QList<Sezione>& prima, const Scrittura& s,
               const QStringList& chiaviDopo, const char* promessa) {
    altreUguali(profilo, prima, s, promessa);
    for (const Sezione& sezione : prima) {
        if (!stesso(sezione.nome, s.sezione))
            continue;
        uguali(profilo.chiavi(sezione.nome), chiaviDopo, promessa);
        for (qsizetype k = 0; k < sezione.chiavi.size(); ++k)
            if (!stesso(sezione.chiavi[k], s.chiave))
                uguali(profilo.leggi(sezione.nome, sezione.chiavi[k]), sezione.valori[k], promessa);
    }
}

// `dopo` is `prima` with at most one line replaced or added, or with two lines (a header
// and its key) added at the end.
void unaRigaCambiata(const QStringList& prima, const QStringList& dopo, const char* promessa) {
    const qsizetype comuni = std::min(prima.size(), dopo.size());
    qsizetype inizio = 0;
    while (inizio < comuni && prima[inizio] == dopo[inizio])
        ++inizio;
    qsizetype fine = 0;
    while (fine < comuni - inizio && prima[prima.size() - 1 - fine] == dopo[dopo.size() - 1 - fine])
        ++fine;
    const qsizetype tolte = prima.size() - inizio - fine;
    const qsizetype messe = dopo.size() - inizio - fine;
    verifica(tolte <= 1 && (messe <= 1 || (messe == 2 && tolte == 0 && fine == 0)), promessa,
             mostra(prima) + QStringLiteral(" -> ") + mostra(dopo));
}

// A writing pass with a plain reminder and one whose message is the value.
void passoDiScrittura(const Scrittura& s) {
    const QString ini = percorso(QStringLiteral("passo.ini"));
    QFile::remove(ini);
    if (!s.file.isEmpty())
        scriviGrezzo(ini, s.file);
    FileProfilo profilo(ini);
    StatoCondiviso stato;
    const QString semplice = QStringLiteral("16/06/2006 9.05=Chiamare Rossi");
    stato.slPromemoria = {semplice, QStringLiteral("16/06/2006 9.06=") + s.valore};
    stato.slRecenti = QStringList(AppuntiRecenti::numero, QString());
    QString errore;
    try {
        PassiImpostazioni::scrittura(profilo, stato);
    } catch (const ErroreVelmora& e) {
        errore = e.messaggio();
    }
    const bool scrivibile = !conInterruzioni(s.valore);
    verifica(errore.isEmpty() == scrivibile,
             "solo un messaggio che il file non può contenere è lasciato fuori, e detto", errore);
    QStringList attese{semplice};
    if (scrivibile)
        attese << QStringLiteral("16/06/2006 9.06=") +
                      s.valore.left(FileProfilo::lunghezzaMassimaValore);
    uguali(profilo.righe(NomiImpostazioni::promemoria), attese,
           "il passo scrive ogni promemoria che il file può contenere");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const Scrittura s = scomponi(QByteArrayView(dati, static_cast<qsizetype>(n)));
    const QString ini = percorso(QStringLiteral("velmora.ini"));
    const QString gruppo = percorso(QStringLiteral("gruppo.ini"));
    QFile::remove(ini);
    QFile::remove(gruppo);
    if (!s.file.isEmpty()) {
        scriviGrezzo(ini, s.file);
        scriviGrezzo(gruppo, s.file);
    }
    FileProfilo profilo(ini);
    const QList<Sezione> prima = fotografia(profilo, s.file, s.sezione);

    passoDiScrittura(s);
    if (conInterruzioni(s.sezione + s.chiave + s.valore)) {
        try {
            profilo.scrivi(s.sezione, s.chiave, s.valore);
            guasto("un'interruzione di riga è rifiutata", mostra(s.valore));
        } catch (const ErroreVelmora&) {
        }
        verifica(s.file.isEmpty() ? !QFile::exists(ini) : contenuto(ini) == s.file,
                 "una scrittura rifiutata lascia il file com'era");
        return 0;
    }

    profilo.scrivi(s.sezione, s.chiave, s.valore);
    unaRigaCambiata(Verifica::righeIndipendenti(s.file),
                    Verifica::righeIndipendenti(contenuto(ini)),
                    "una scrittura cambia o aggiunge una riga sola");
    // A write of a group reaches the file as the same bytes as a write on its own, and
    // reads back inside the group as after it.
    QString lettoNelGruppo;
    {
        FileProfilo inGruppo(gruppo);
        GruppoProfilo g(inGruppo);
        inGruppo.scrivi(s.sezione, s.chiave, s.valore);
        lettoNelGruppo = inGruppo.leggi(s.sezione, s.chiave);
        g.conferma();
    }
    uguali(contenuto(gruppo), contenuto(ini), "la scrittura in un gruppo dà lo stesso file");
    uguali(lettoNelGruppo, profilo.leggi(s.sezione, s.chiave),
           "nel gruppo si rilegge ciò che il file darà");
    if (!nomiDelProgramma(s))
        return 0;

    uguali(profilo.leggi(s.sezione, s.chiave), s.valore.left(FileProfilo::lunghezzaMassimaValore),
           "il valore scritto si rilegge uguale");
    QStringList chiaviPrima = prima.first().chiavi;
    qsizetype esistente = -1;
    for (qsizetype k = 0; k < chiaviPrima.size() && esistente < 0; ++k)
        if (stesso(chiaviPrima[k], s.chiave))
            esistente = k;
    QStringList chiaviDopo = chiaviPrima;
    if (esistente < 0)
        chiaviDopo << s.chiave.trimmed();
    confronta(profilo, prima, s, chiaviDopo, "una scrittura non cambia le altre chiavi");

    // Deleting the key again takes away only its first line.
    profilo.elimina(s.sezione, s.chiave);
    if (esistente >= 0)
        chiaviPrima.removeAt(esistente);
    confronta(profilo, prima, s, chiaviPrima, "l'eliminazione toglie solo la chiave scritta");

    // Every key of the section and the written one, a key named twice among them: deleted
    // together as one by one, in a group, the file is the same.
    {
        QStringList daTogliere = profilo.chiavi(s.sezione);
        daTogliere << s.chiave << s.chiave;
        const QByteArray primaDiTogliere = contenuto(ini);
        scriviGrezzo(gruppo, primaDiTogliere);
        FileProfilo insieme(gruppo);
        insieme.eliminaChiavi(s.sezione, daTogliere);
        const QByteArray tolteInsieme = contenuto(gruppo);
        {
            GruppoProfilo g(profilo);
            for (const QString& chiave : std::as_const(daTogliere))
                profilo.elimina(s.sezione, chiave);
            g.conferma();
        }
        uguali(tolteInsieme, contenuto(ini), "togliere molte chiavi insieme è come una per volta");
        scriviGrezzo(ini, primaDiTogliere);
    }

    // Replacing every key of the section, as the reminders are written: it reads back as
    // exactly the lines given, a repeated key included, and nothing else changes.
    const QString chiave = s.chiave.trimmed();
    const QList<FileProfilo::Voce> voci{{chiave, s.valore},
                                        {chiave, s.valore + QStringLiteral("; 2")}};
    profilo.sostituisciVoci(s.sezione, voci);
    QStringList attese;
    for (const FileProfilo::Voce& v : voci)
        attese << v.chiave + QLatin1Char('=') + v.valore.left(FileProfilo::lunghezzaMassimaValore);
    uguali(profilo.righe(s.sezione), attese, "la sezione sostituita si rilegge come data");
    altreUguali(profilo, prima, s, "sostituire una sezione non cambia le altre");
    return 0;
}
