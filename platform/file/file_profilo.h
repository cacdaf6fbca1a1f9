#pragma once

#include "platform/file/codifica_testo.h"
#include "platform/file/identita_file.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ArchivioVersioni;

// An initialisation file with the semantics of the Windows private-profile functions:
// section and key names without regard to case, the file's own order and every line
// the program does not change kept, a header without keys counting as missing, values
// read back at most 2047 characters, CR LF line ends. Every write goes to the file at
// once, unless it would leave the file's bytes as they are; a refused write raises an
// error naming the file. Every look-up and every write
// of one key takes a time that does not grow with the file, once it is read.
class FileProfilo {
public:
    // Given `versioni`, each write keeps there first the content it replaces.
    explicit FileProfilo(QString percorso, ArchivioVersioni* versioni = nullptr);

    const QString& percorso() const { return file; }
    // The file as this object last read or wrote it: another version is another writer's.
    const IdentitaFile& identita() const { return ultima; }

    QString leggi(const QString& sezione, const QString& chiave) const;
    QStringList chiavi(const QString& sezione) const;
    QStringList righe(const QString& sezione) const; // "chiave=valore", in file order

    void scrivi(const QString& sezione, const QString& chiave, const QString& valore);
    void elimina(const QString& sezione, const QString& chiave);
    // As elimina() for each of `chiavi` in turn, in one pass over the section.
    void eliminaChiavi(const QString& sezione, const QStringList& chiavi);

    struct Voce {
        QString chiave;
        QString valore;
    };
    // Every key of the section is replaced by `voci`, in their order and with repeated
    // keys as given, right after its header; the section's other lines follow them. A
    // missing section is added at the end when there is something to write.
    void sostituisciVoci(const QString& sezione, const QList<Voce>& voci);

    static constexpr int lunghezzaMassimaValore = 2047;

    // Between inizioGruppo() and fineGruppo() the changes are kept in memory and reach
    // the file in one atomic write, so a pass of many writes is never left half done.
    // A group abandoned by an error writes nothing.
    void inizioGruppo();
    void fineGruppo();

private:
    // Where the keys of a section stand: the first line of each key (case folded), and
    // the line after its last key, where a new key goes.
    struct Indice {
        QHash<QString, qsizetype> righe;
        qsizetype dopoUltima = 0;
    };
    struct Sezione {
        QString intestazione;         // null for the lines before the first header
        QStringList righe;            // up to the next header
        std::optional<Indice> indice; // made when first needed, dropped when lines move
    };
    struct Contenuto {
        QList<Sezione> sezioni;
        QHash<QString, qsizetype> perNome; // case-folded name to its first section
        Codifica codifica = Codifica::Windows1252;
        QByteArray letti; // the file's bytes as read; null for a file not there
    };
    static Contenuto analizza(const QStringList& righe, Codifica codifica);
    static QStringList tutteLeRighe(const Contenuto& contenuto);
    static Sezione* sezioneDi(Contenuto& contenuto, const QString& nome);
    static const Indice& indice(Sezione& sezione);
    static void aggiungiSezione(Contenuto& contenuto, Sezione sezione);

    Contenuto carica(bool perScrivere) const;
    // The group's content, or else the file's, read into `letto`.
    Contenuto& contenuto(std::optional<Contenuto>& letto, bool perScrivere) const;
    void salva(const Contenuto& contenuto);
    void scriviSuDisco(const Contenuto& contenuto);
    friend class GruppoProfilo;

    QString file;
    ArchivioVersioni* versioni;
    mutable IdentitaFile ultima;
    mutable std::optional<Contenuto> gruppo;
    bool gruppoCambiato = false;
};

// Groups the writes of one pass; the destructor of an unfinished group discards them.
class GruppoProfilo {
public:
    explicit GruppoProfilo(FileProfilo& file) : file(file) { file.inizioGruppo(); }
    ~GruppoProfilo();
    GruppoProfilo(const GruppoProfilo&) = delete;
    GruppoProfilo& operator=(const GruppoProfilo&) = delete;
    void conferma();

private:
    FileProfilo& file;
    bool confermato = false;
};
