#pragma once

#include "lists/file_elenco.h"

#include <QDateTime>

#include <future>
#include <optional>
#include <vector>

// The plain readings of the default lists, begun in other threads as soon as the program
// starts, so that the recall at start finds them done: on two processors the start and
// the reading of a large list take the time of the longer, not of both. A
// reading that failed, or whose file changed since, is not given: the recall then reads
// that file itself and tells its error as usual.
class LettureAnticipate {
public:
    void avvia(const QStringList& percorsi);
    // The lines of `percorso`, in the list's order, and the file's encoding.
    std::optional<FileElenco> prendi(const QString& percorso);
    // Waits for the readings not taken and lets them go.
    void scarta() { letture.clear(); }

private:
    struct Letto {
        FileElenco file;
        qint64 dimensione;
        QDateTime modifica;
    };
    struct Lettura {
        QString percorso;
        std::future<std::optional<Letto>> esito;
    };
    std::vector<Lettura> letture;
};
