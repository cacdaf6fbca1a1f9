#include "lists/csv.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

using FormatiEsterni::Composizione;

bool aCapo(QChar c) {
    return c == u'\r' || c == u'\n';
}

// The fields of a CSV text, one row at a time. Each character is looked at a bounded
// number of times, so that a field of a million quotes costs what its length costs.
class Campi {
public:
    enum class Esito { Riga, Vuota, Aperta, Fine };

    // Of each row, the first `tenuti` fields are kept; the others, which no column names,
    // are read past, so that a row of a million separators takes no room.
    Campi(QStringView testo, QChar separatore,
          qsizetype tenuti = std::numeric_limits<qsizetype>::max())
        : testo(testo), separatore(separatore), tenuti(tenuti) {}

    // The next row's fields in the first `quanti` texts of `campi`. Vuota for an empty
    // line; Aperta for a row whose quote stays open to the end of the text, which is then
    // the last field's.
    Esito prossima(std::vector<QString>& campi, qsizetype& quanti) {
        quanti = 0;
        if (pos == testo.size())
            return Esito::Fine;
        if (aCapo(testo[pos])) {
            saltaACapo();
            return Esito::Vuota;
        }
        for (;;) {
            QString* campo = nullptr;
            if (quanti < tenuti) {
                if (quanti == static_cast<qsizetype>(campi.size()))
                    campi.emplace_back();
                campo = &campi[static_cast<std::size_t>(quanti++)];
                campo->resize(0);
            }
            const auto aggiungi = [&](QStringView parte) {
                if (campo)
                    *campo += parte;
            };
            if (pos < testo.size() && testo[pos] == u'"') {
                ++pos;
                for (;;) {
                    const qsizetype chiusa = testo.indexOf(u'"', pos);
                    if (chiusa < 0) {
                        aggiungi(testo.sliced(pos));
                        pos = testo.size();
                        return Esito::Aperta;
                    }
                    aggiungi(testo.sliced(pos, chiusa - pos));
                    pos = chiusa + 1;
                    if (pos == testo.size() || testo[pos] != u'"')
                        break;
                    aggiungi(u"\"");
                    ++pos;
                }
            }
            // The field, or what follows its closing quote: read as written.
            const qsizetype inizio = pos;
            while (pos < testo.size() && testo[pos] != separatore && !aCapo(testo[pos]))
                ++pos;
            aggiungi(testo.sliced(inizio, pos - inizio));
            if (pos < testo.size() && testo[pos] == separatore) {
                ++pos;
                continue;
            }
            saltaACapo();
            return Esito::Riga;
        }
    }

    // CR LF, CR or LF.
    void saltaACapo() {
        if (pos < testo.size() && testo[pos] == u'\r')
            ++pos;
        if (pos < testo.size() && testo[pos] == u'\n')
            ++pos;
    }

private:
    QStringView testo;
    QChar separatore;
    qsizetype tenuti;
    qsizetype pos = 0;
};

enum class Colonna { Altra, Nome, NomeProprio, Cognome, SecondoNome, Telefono };

bool tra(QStringView nome, std::initializer_list<QStringView> nomi) {
    return std::find(nomi.begin(), nomi.end(), nome) != nomi.end();
}

bool soloCifre(QStringView testo) {
    return !testo.isEmpty() &&
           std::all_of(testo.begin(), testo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// `nome` is lower case, its blanks simplified; `conCognome` tells whether the header has a
// family-name column, which makes "nome" the given name.
Colonna colonna(QStringView nome, bool conCognome) {
    if (nome.contains(u"fax"))
        return Colonna::Altra;
    if (nome == u"nome")
        return conCognome ? Colonna::NomeProprio : Colonna::Nome;
    if (tra(nome, {u"name", u"display name", u"nome visualizzato", u"full name", u"nome completo",
                   u"nominativo"}))
        return Colonna::Nome;
    if (tra(nome, {u"first name", u"given name"}))
        return Colonna::NomeProprio;
    if (tra(nome, {u"last name", u"family name", u"surname", u"cognome"}))
        return Colonna::Cognome;
    if (tra(nome, {u"middle name", u"secondo nome", u"additional name"}))
        return Colonna::SecondoNome;
    // Google: "Phone 1 - Value" (its "Phone 1 - Type" says only what kind).
    if (nome.startsWith(u"phone ") && nome.endsWith(u" - value") &&
        soloCifre(nome.sliced(6, nome.size() - 6 - 8)))
        return Colonna::Telefono;
    // Outlook numbers the second of a kind: "Home Phone 2", "Telefono ufficio 2".
    if (const qsizetype spazio = nome.lastIndexOf(u' ');
        spazio > 0 && soloCifre(nome.sliced(spazio + 1)))
        nome = nome.first(spazio);
    if (tra(nome, {u"phone",
                   u"telephone",
                   u"phone number",
                   u"tel",
                   u"tel.",
                   u"telefono",
                   u"numero",
                   u"numero di telefono",
                   u"mobile",
                   u"mobile phone",
                   u"cell",
                   u"cell phone",
                   u"cellulare",
                   u"telefono cellulare",
                   u"home phone",
                   u"telefono abitazione",
                   u"telefono casa",
                   u"casa",
                   u"work phone",
                   u"business phone",
                   u"telefono ufficio",
                   u"telefono lavoro",
                   u"ufficio",
                   u"lavoro",
                   u"other phone",
                   u"altro telefono",
                   u"primary phone",
                   u"telefono principale",
                   u"car phone",
                   u"telefono auto"}))
        return Colonna::Telefono;
    return Colonna::Altra;
}

struct Intestazione {
    QChar separatore;
    std::vector<Colonna> colonne;
    // Velmora's own: each row read as written.
    bool propria = false;
};

// The header of a line, parted by the separator that gives a name column and more columns.
std::optional<Intestazione> intestazioneDi(QStringView riga) {
    std::optional<Intestazione> scelta;
    std::vector<QString> campi;
    for (const QChar separatore : {QChar(u','), QChar(u';')}) {
        qsizetype quanti = 0;
        Campi(riga, separatore).prossima(campi, quanti);
        if (quanti < 2 || (scelta && quanti <= static_cast<qsizetype>(scelta->colonne.size())))
            continue;
        std::vector<QString> nomi;
        for (qsizetype i = 0; i < quanti; ++i)
            nomi.push_back(campi[static_cast<std::size_t>(i)].simplified().toLower());
        const bool conCognome = std::any_of(nomi.begin(), nomi.end(), [](const QString& n) {
            return colonna(n, false) == Colonna::Cognome;
        });
        Intestazione intestazione{separatore, {}, riga == u"Nome;Telefono"};
        for (const QString& n : nomi)
            intestazione.colonne.push_back(colonna(n, conCognome));
        const auto& c = intestazione.colonne;
        if (std::any_of(c.begin(), c.end(), [](Colonna k) {
                return k == Colonna::Nome || k == Colonna::NomeProprio || k == Colonna::Cognome;
            }))
            scelta = std::move(intestazione);
    }
    return scelta;
}

// The file after its mark, and where its first line ends.
struct PrimaRiga {
    QByteArrayView testo;
    qsizetype fine;
};

PrimaRiga primaRiga(QByteArrayView byte) {
    const QByteArrayView marca = CodificaTesto::marca(Codifica::Utf8ConMarca);
    PrimaRiga p{byte.startsWith(marca) ? byte.sliced(marca.size()) : byte, 0};
    while (p.fine < p.testo.size() && p.testo[p.fine] != '\r' && p.testo[p.fine] != '\n')
        ++p.fine;
    return p;
}

// The header decoded by itself, so that a file is read as the test of its kind saw it. Its
// mark is gone: a second one is a character of the first column's name.
std::optional<Intestazione> intestazioneDi(const PrimaRiga& p) {
    const QByteArrayView riga = p.testo.first(p.fine);
    return intestazioneDi(CodificaTesto::decodificaCome(riga, CodificaTesto::rileva(riga)));
}

// Quoted, its quotes doubled, only where a spreadsheet would read it otherwise.
void aggiungiCampo(QString& testo, QStringView campo) {
    const bool virgolette =
        !campo.isEmpty() && (campo.front().isSpace() || campo.back().isSpace() ||
                             std::any_of(campo.begin(), campo.end(), [](QChar c) {
                                 return c == u';' || c == u'"' || aCapo(c);
                             }));
    if (!virgolette) {
        testo += campo;
        return;
    }
    testo += u'"';
    for (const QChar c : campo) {
        if (c == u'"')
            testo += u'"';
        testo += c;
    }
    testo += u'"';
}

} // namespace

namespace Csv {

bool intestazione(QByteArrayView byte) {
    return intestazioneDi(primaRiga(byte)).has_value();
}

Importazione leggi(QByteArrayView byte, const QString& percorso, qsizetype massime) {
    Importazione risultato;
    risultato.formato = FormatoFile::Csv;
    const PrimaRiga prima = primaRiga(byte);
    const std::optional<Intestazione> intestazione = intestazioneDi(prima);
    if (!intestazione)
        return risultato;
    // The rows in the file's encoding; the header ends at a line break, which both
    // encodings write as the same byte.
    const QString testo =
        CodificaTesto::decodificaCome(prima.testo.sliced(prima.fine), CodificaTesto::rileva(byte));
    // The first column of each kind of name, every column of telephones.
    qsizetype nome = -1, proprio = -1, cognome = -1, secondo = -1;
    std::vector<qsizetype> telefoni;
    for (qsizetype i = 0; i < static_cast<qsizetype>(intestazione->colonne.size()); ++i) {
        const auto primaDelTipo = [&](qsizetype& colonna) {
            if (colonna < 0)
                colonna = i;
        };
        switch (intestazione->colonne[static_cast<std::size_t>(i)]) {
        case Colonna::Nome:
            primaDelTipo(nome);
            break;
        case Colonna::NomeProprio:
            primaDelTipo(proprio);
            break;
        case Colonna::Cognome:
            primaDelTipo(cognome);
            break;
        case Colonna::SecondoNome:
            primaDelTipo(secondo);
            break;
        case Colonna::Telefono:
            telefoni.push_back(i);
            break;
        case Colonna::Altra:
            break;
        }
    }
    const auto spazi =
        intestazione->propria ? Composizione::Spazi::Tenuti : Composizione::Spazi::Tolti;

    Campi campi(testo, intestazione->separatore,
                static_cast<qsizetype>(intestazione->colonne.size()));
    campi.saltaACapo();
    std::vector<QString> valori;
    qsizetype quanti = 0;
    const auto campo = [&](qsizetype i) {
        return i >= 0 && i < quanti ? QStringView(valori[static_cast<std::size_t>(i)])
                                    : QStringView();
    };
    Composizione composizione;
    qsizetype righe = 0;
    for (;;) {
        const Campi::Esito esito = campi.prossima(valori, quanti);
        if (esito == Campi::Esito::Fine)
            break;
        if (esito == Campi::Esito::Vuota)
            continue;
        if (++righe > massime)
            FormatiEsterni::troppi(
                percorso, massime,
                QStringLiteral("Il file ha più delle %1 righe che si possono aprire."));
        if (esito == Campi::Esito::Aperta) {
            ++risultato.lasciate;
            break;
        }
        composizione.svuota();
        for (const qsizetype i : {cognome, proprio, secondo})
            composizione.aggiungi(campo(i), spazi);
        if (composizione.vuota())
            composizione.aggiungi(campo(nome), spazi);
        // Google writes a column's several numbers as "a ::: b".
        for (const qsizetype i : telefoni)
            for (const QStringView numero : campo(i).tokenize(u" ::: "))
                composizione.aggiungi(numero, spazi);
        if (composizione.vuota())
            ++risultato.lasciate;
        else
            risultato.righe.aggiungi(composizione.riga());
    }
    return risultato;
}

QByteArray scrivi(const RigheContatti& righe) {
    QString testo = QStringLiteral("Nome;Telefono\r\n");
    for (const RigaContatto r : righe) {
        if (r.isEmpty())
            continue;
        const QString riga = r.toString();
        const FormatiEsterni::Parti p = FormatiEsterni::parti(riga);
        // Name and numbers only where they give back the line: one blank between them,
        // none around.
        const bool divisa =
            !p.numeri.isEmpty() &&
            (p.nome.isEmpty() ? p.numeri.size() == riga.size()
                              : p.nome.size() + 1 + p.numeri.size() == riga.size() &&
                                    riga.startsWith(p.nome) && riga[p.nome.size()] == u' ');
        aggiungiCampo(testo, divisa ? p.nome : riga);
        testo += u';';
        if (divisa)
            aggiungiCampo(testo, p.numeri);
        testo += u"\r\n";
    }
    return CodificaTesto::marca(Codifica::Utf8ConMarca).toByteArray() + testo.toUtf8();
}

} // namespace Csv
