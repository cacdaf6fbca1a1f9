/*
 * Reads and sorts each given list file in a thread of its own, and later hands the result over to
 * whoever asks for its path. The queue belongs to the calling side: a worker keeps its own copy of
 * the path and leaves its result in a future. A failed reading and a changed file both come out as
 * an empty optional.
 */
#include "lists/letture_anticipate.h"

#include "lists/modello_contatti.h"
#include "platform/servizio/errore.h"

#include <QFileInfo>

#include <algorithm>
#include <new>

namespace {

bool stessoFile(const QFileInfo& file, qint64 dimensione, const QDateTime& modifica) {
    return file.exists() && file.size() == dimensione && file.lastModified() == modifica;
}

} // namespace

void LettureAnticipate::avvia(const QStringList& percorsi) {
    for (const QString& percorso : percorsi)
        letture.push_back(
            {percorso, std::async(std::launch::async, [percorso] {
                 const QFileInfo prima(percorso);
                 std::optional<Letto> letto;
                 try {
                     FileElenco file = FileElenchi::leggi(percorso);
                     ModelloContatti::ordina(file.righe);
                     letto = Letto{std::move(file), prima.size(), prima.lastModified()};
                 } catch (const ErroreVelmora&) {
                 } catch (const std::bad_alloc&) {
                 }
                 return letto;
             })});
}

std::optional<FileElenco> LettureAnticipate::prendi(const QString& percorso) {
    const auto it = std::find_if(letture.begin(), letture.end(),
                                 [&](const Lettura& l) { return l.percorso == percorso; });
    if (it == letture.end())
        return std::nullopt;
    // Blocks until the reading has ended. A future yields its value just once, so the entry goes
    // whatever the check below says.
    std::optional<Letto> letto = it->esito.get();
    letture.erase(it);
    if (!letto || !stessoFile(QFileInfo(percorso), letto->dimensione, letto->modifica))
        return std::nullopt;
    return std::move(letto->file);
}
