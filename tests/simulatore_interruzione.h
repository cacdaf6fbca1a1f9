#pragma once

#include "platform/file/chiamate_sistema.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// A power cut at every moment of a save. The program's file-system calls run for real in a
// folder, and are recorded; afterwards the folder is rebuilt, in another one, as a power cut
// after each prefix of those calls could have left the disk: data written and not yet
// synced may be lost, or kept, in whole writes, in any order; the names made, renamed or
// removed in a folder since that folder's last sync may be lost, the later ones before the
// earlier. Each state rebuilt is handed to a check.
class SimulatoreInterruzione : public ChiamateSistema {
public:
    explicit SimulatoreInterruzione(QString cartella) : radice(std::move(cartella)) { fotografa(); }

    // A mark between calls, such as "the first write is complete": a check can ask which
    // marks the prefix of a state has passed.
    void segna(const QString& nome) { operazioni.append({Tipo::Segno, 0, nome, {}, 0, {}}); }

    // Calls `controlla` with each state a power cut could leave, rebuilt in a folder of its
    // own; `segni` are the marks passed. Returns how many states were checked.
    int controllaOgniInterruzione(
        const std::function<void(const QString& cartella, const QStringList& segni)>& controlla) {
        int stati = 0;
        for (qsizetype fine = 0; fine <= operazioni.size(); ++fine) {
            const QList<Operazione> prefisso = operazioni.mid(0, fine);
            QStringList segni;
            for (const Operazione& o : prefisso)
                if (o.tipo == Tipo::Segno)
                    segni << o.percorso;
            for (const Scelta& scelta : scelte(prefisso)) {
                const QString cartella = ricostruisci(prefisso, scelta);
                controlla(cartella, segni);
                QDir(cartella).removeRecursively();
                ++stati;
                // The first state that breaks a promise is the one to look at.
                if (QTest::currentTestFailed())
                    return stati;
            }
        }
        return stati;
    }

    int open(const char* percorso, int flag, mode_t modo) override {
        const int fd = ChiamateSistema::open(percorso, flag, modo);
        if (fd < 0)
            return fd;
        struct stat info {};
        ::fstat(fd, &info);
        const QString nome = relativo(QFile::decodeName(percorso));
        if (S_ISDIR(info.st_mode) && (flag & O_TMPFILE) != O_TMPFILE) {
            cartelleAperte.insert(fd, nome);
            return fd;
        }
        descrittori.insert(fd, info.st_ino);
        if ((flag & O_TMPFILE) == O_TMPFILE)
            operazioni.append({Tipo::Crea, info.st_ino, {}, {}, 0, {}});
        else if ((flag & O_CREAT) && !nomi.contains(nome))
            operazioni.append({Tipo::Crea, info.st_ino, nome, {}, 0, {}});
        if (flag & O_TRUNC)
            operazioni.append({Tipo::Tronca, info.st_ino, {}, {}, 0, {}});
        return fd;
    }
    ssize_t write(int fd, const void* dati, size_t quanti) override {
        const ssize_t n = ChiamateSistema::write(fd, dati, quanti);
        if (n > 0 && descrittori.contains(fd))
            operazioni.append({Tipo::Scrivi,
                               descrittori.value(fd),
                               {},
                               {},
                               ::lseek(fd, 0, SEEK_CUR) - n,
                               QByteArray(static_cast<const char*>(dati), n)});
        return n;
    }
    int fdatasync(int fd) override { return sincronia(fd, ChiamateSistema::fdatasync(fd)); }
    int fsync(int fd) override { return sincronia(fd, ChiamateSistema::fsync(fd)); }
    int ftruncate(int fd, off_t lunghezza) override {
        const int esito = ChiamateSistema::ftruncate(fd, lunghezza);
        if (esito == 0 && descrittori.contains(fd))
            operazioni.append({Tipo::Tronca, descrittori.value(fd), {}, {}, lunghezza, {}});
        return esito;
    }
    int close(int fd) override {
        descrittori.remove(fd);
        cartelleAperte.remove(fd);
        return ChiamateSistema::close(fd);
    }
    int linkat(int da, const char* nomeDa, int a, const char* nomeA, int flag) override {
        const int esito = ChiamateSistema::linkat(da, nomeDa, a, nomeA, flag);
        if (esito != 0)
            return esito;
        struct stat info {};
        ::stat(nomeA, &info);
        operazioni.append(
            {Tipo::Collega, info.st_ino, relativo(QFile::decodeName(nomeA)), {}, 0, {}});
        nomi.insert(relativo(QFile::decodeName(nomeA)));
        return esito;
    }
    int rename(const char* da, const char* a) override {
        const int esito = ChiamateSistema::rename(da, a);
        if (esito == 0)
            operazioni.append({Tipo::Rinomina,
                               0,
                               relativo(QFile::decodeName(da)),
                               relativo(QFile::decodeName(a)),
                               0,
                               {}});
        return esito;
    }
    int unlink(const char* percorso) override {
        const int esito = ChiamateSistema::unlink(percorso);
        if (esito == 0)
            operazioni.append({Tipo::Elimina, 0, relativo(QFile::decodeName(percorso)), {}, 0, {}});
        return esito;
    }
    int mkdir(const char* percorso, mode_t modo) override {
        const int esito = ChiamateSistema::mkdir(percorso, modo);
        if (esito == 0)
            operazioni.append(
                {Tipo::CreaCartella, 0, relativo(QFile::decodeName(percorso)), {}, 0, {}});
        return esito;
    }

private:
    enum class Tipo {
        Crea,              // a new file: a name in its folder, or none (O_TMPFILE)
        Scrivi,            // bytes at a place of a file
        Tronca,            // a file cut to a length
        SincroniaDati,     // a file's data on the disk
        SincroniaCartella, // a folder's names on the disk
        Collega,           // one more name for a file
        Rinomina,
        Elimina,
        CreaCartella,
        Segno,
    };
    struct Operazione {
        Tipo tipo;
        quint64 inode;
        QString percorso; // relative to the folder; the mark's name
        QString altro;    // the new name of a rename
        qint64 posizione;
        QByteArray dati;
    };
    // How much of what was not synced reached the disk: for each file, the writes kept
    // (their indices among its unsynced writes); for each folder, how many of its unsynced
    // name changes, in order.
    struct Scelta {
        QHash<quint64, QList<int>> scritture;
        QHash<QString, int> nomi;
    };

    int sincronia(int fd, int esito) {
        if (esito != 0)
            return esito;
        if (cartelleAperte.contains(fd))
            operazioni.append({Tipo::SincroniaCartella, 0, cartelleAperte.value(fd), {}, 0, {}});
        else if (descrittori.contains(fd))
            operazioni.append({Tipo::SincroniaDati, descrittori.value(fd), {}, {}, 0, {}});
        return esito;
    }

    QString relativo(const QString& percorso) const {
        return QDir::cleanPath(
            QDir(radice).relativeFilePath(QDir(radice).absoluteFilePath(percorso)));
    }
    static QString cartellaDi(const QString& nome) {
        const qsizetype barra = nome.lastIndexOf(QLatin1Char('/'));
        return barra < 0 ? QStringLiteral(".") : nome.left(barra);
    }
    static bool cambiaNomi(Tipo t) {
        return t == Tipo::Crea || t == Tipo::Collega || t == Tipo::Rinomina || t == Tipo::Elimina ||
               t == Tipo::CreaCartella;
    }
    static QString cartellaToccata(const Operazione& o) {
        return cartellaDi(o.tipo == Tipo::Rinomina ? o.altro : o.percorso);
    }

    void fotografa() {
        QDirIterator tutti(radice,
                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (tutti.hasNext()) {
            const QString percorso = tutti.next();
            const QString nome = relativo(percorso);
            struct stat info {};
            if (::lstat(QFile::encodeName(percorso).constData(), &info) != 0)
                continue;
            if (S_ISDIR(info.st_mode)) {
                cartelleIniziali << nome;
                continue;
            }
            if (!S_ISREG(info.st_mode))
                continue;
            QFile f(percorso);
            f.open(QIODevice::ReadOnly);
            inizio.insert(nome, info.st_ino);
            contenuti.insert(info.st_ino, f.readAll());
            nomi.insert(nome);
        }
    }

    // The ways the prefix's unsynced writes and name changes may have reached the disk:
    // every prefix of each file's unsynced writes and each of them left out alone, and
    // every prefix of each folder's unsynced name changes; one file or folder varies at a
    // time, the others having everything or nothing, so that the states grow with the
    // calls, not with their product.
    QList<Scelta> scelte(const QList<Operazione>& prefisso) const {
        QHash<quint64, int> nonSincronizzate; // per file, how many writes since its sync
        QHash<QString, int> nomiNonSincronizzati;
        for (const Operazione& o : prefisso) {
            if (o.tipo == Tipo::Scrivi || o.tipo == Tipo::Tronca)
                ++nonSincronizzate[o.inode];
            else if (o.tipo == Tipo::SincroniaDati)
                nonSincronizzate[o.inode] = 0;
            else if (o.tipo == Tipo::SincroniaCartella)
                nomiNonSincronizzati[o.percorso] = 0;
            else if (cambiaNomi(o.tipo))
                ++nomiNonSincronizzati[cartellaToccata(o)];
        }
        const auto tutto = [&](bool pieno) {
            Scelta s;
            for (auto f = nonSincronizzate.cbegin(); f != nonSincronizzate.cend(); ++f) {
                QList<int> tenute;
                for (int i = 0; pieno && i < *f; ++i)
                    tenute << i;
                s.scritture.insert(f.key(), tenute);
            }
            for (auto c = nomiNonSincronizzati.cbegin(); c != nomiNonSincronizzati.cend(); ++c)
                s.nomi.insert(c.key(), pieno ? *c : 0);
            return s;
        };
        QList<Scelta> tutte{tutto(true), tutto(false)};
        for (const bool pieno : {true, false}) {
            for (auto f = nonSincronizzate.cbegin(); f != nonSincronizzate.cend(); ++f) {
                for (int k = 0; k <= *f; ++k) {
                    Scelta s = tutto(pieno);
                    QList<int> primi;
                    for (int i = 0; i < k; ++i)
                        primi << i;
                    s.scritture[f.key()] = primi;
                    tutte << s;
                }
                for (int fuori = 0; fuori + 1 < *f; ++fuori) {
                    Scelta s = tutto(pieno);
                    QList<int> senza;
                    for (int i = 0; i < *f; ++i)
                        if (i != fuori)
                            senza << i;
                    s.scritture[f.key()] = senza;
                    tutte << s;
                }
            }
            for (auto c = nomiNonSincronizzati.cbegin(); c != nomiNonSincronizzati.cend(); ++c)
                for (int k = 0; k < *c; ++k) {
                    Scelta s = tutto(pieno);
                    s.nomi[c.key()] = k;
                    tutte << s;
                }
        }
        return tutte;
    }

    QString ricostruisci(const QList<Operazione>& prefisso, const Scelta& scelta) const {
        // Which of the prefix's operations reached the disk.
        QList<bool> arrivata(prefisso.size(), true);
        QHash<quint64, QList<int>> indiciScritture; // per file, its unsynced writes
        QHash<QString, QList<int>> indiciNomi;      // per folder, its unsynced name changes
        for (qsizetype i = 0; i < prefisso.size(); ++i) {
            const Operazione& o = prefisso[i];
            if (o.tipo == Tipo::Scrivi || o.tipo == Tipo::Tronca)
                indiciScritture[o.inode] << int(i);
            else if (o.tipo == Tipo::SincroniaDati)
                indiciScritture[o.inode].clear();
            else if (o.tipo == Tipo::SincroniaCartella)
                indiciNomi[o.percorso].clear();
            else if (cambiaNomi(o.tipo))
                indiciNomi[cartellaToccata(o)] << int(i);
        }
        for (auto f = indiciScritture.cbegin(); f != indiciScritture.cend(); ++f)
            for (qsizetype k = 0; k < f->size(); ++k)
                arrivata[(*f)[k]] = scelta.scritture.value(f.key()).contains(int(k));
        for (auto c = indiciNomi.cbegin(); c != indiciNomi.cend(); ++c)
            for (qsizetype k = 0; k < c->size(); ++k)
                arrivata[(*c)[k]] = k < scelta.nomi.value(c.key());

        QMap<QString, quint64> nomiOra = inizio;
        QHash<quint64, QByteArray> dati = contenuti;
        QSet<QString> cartelle(cartelleIniziali.cbegin(), cartelleIniziali.cend());
        for (qsizetype i = 0; i < prefisso.size(); ++i) {
            const Operazione& o = prefisso[i];
            if (!arrivata[i])
                continue;
            switch (o.tipo) {
            case Tipo::Crea:
                dati.insert(o.inode, dati.value(o.inode));
                if (!o.percorso.isEmpty())
                    nomiOra.insert(o.percorso, o.inode);
                break;
            case Tipo::Scrivi: {
                QByteArray& d = dati[o.inode];
                if (d.size() < o.posizione + o.dati.size())
                    d.append(QByteArray(o.posizione + o.dati.size() - d.size(), '\0'));
                d.replace(o.posizione, o.dati.size(), o.dati);
                break;
            }
            case Tipo::Tronca:
                dati[o.inode].resize(o.posizione, '\0');
                break;
            case Tipo::Collega:
                nomiOra.insert(o.percorso, o.inode);
                break;
            case Tipo::Rinomina:
                if (nomiOra.contains(o.percorso))
                    nomiOra.insert(o.altro, nomiOra.take(o.percorso));
                break;
            case Tipo::Elimina:
                nomiOra.remove(o.percorso);
                break;
            case Tipo::CreaCartella:
                cartelle.insert(o.percorso);
                break;
            case Tipo::SincroniaDati:
            case Tipo::SincroniaCartella:
            case Tipo::Segno:
                break;
            }
        }
        const QString cartella = radice + QStringLiteral(".interruzione-%1").arg(++numero);
        QDir().mkpath(cartella);
        for (const QString& c : std::as_const(cartelle))
            QDir().mkpath(QDir(cartella).filePath(c));
        for (auto n = nomiOra.cbegin(); n != nomiOra.cend(); ++n) {
            QDir().mkpath(QDir(cartella).filePath(cartellaDi(n.key())));
            QFile f(QDir(cartella).filePath(n.key()));
            if (f.open(QIODevice::WriteOnly))
                f.write(dati.value(n.value()));
        }
        return cartella;
    }

    const QString radice;
    QMap<QString, quint64> inizio;        // the names at the start and their files
    QHash<quint64, QByteArray> contenuti; // the files at the start, by inode
    QStringList cartelleIniziali;
    QSet<QString> nomi; // every name seen, to tell a file made from one opened
    QHash<int, quint64> descrittori;
    QHash<int, QString> cartelleAperte;
    QList<Operazione> operazioni;
    mutable int numero = 0;
    ChiamateSistema::Sostituzione sostituzione{*this};
};
