#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <future>
#include <memory>

class QSocketNotifier;

// One copy of the program per program folder. The first start on a folder holds a lock
// file in it and listens on a local socket named after it; a later start finds the lock
// taken, asks the first copy through the socket to come to the front, and is told to end
// without touching anything. A lock left by a copy that crashed is taken over; a folder
// that cannot be written takes no lock, and the socket alone tells.
class IstanzaUnica : public QObject {
    Q_OBJECT
public:
    // `utente`: the user id, part of the socket's name. `anticipato`: the folder's lock as
    // prendiBloccoInAnticipo left it; without it the lock is taken here.
    IstanzaUnica(const QString& cartella, uint utente, std::unique_ptr<QLockFile> anticipato = {});
    ~IstanzaUnica() override;

    // False when another copy runs on the folder: it has been asked to come to the front.
    bool prima() const { return primaCopia; }

    static QString nomeFileBlocco(const QString& cartella);
    // Tries the folder's lock on a thread of its own, with no application object needed:
    // QLockFile waits until the lock file is on the disk, and the start goes on meanwhile.
    static std::future<std::unique_ptr<QLockFile>> prendiBloccoInAnticipo(const QString& cartella);

Q_SIGNALS:
    // A later start on the same folder asks this copy to come to the front.
    void primoPianoRichiesto();

private:
    bool prendi();
    bool ascolta();
    bool chiamaLaPrima(int attesaMs) const;
    void accetta();

    const QString nome;
    std::unique_ptr<QLockFile> blocco;
    // A socket of the system's own, not QLocalServer: Qt's network library, with the
    // libraries it loads, would take a good part of the start-up for one short message.
    int servitore = -1;
    QSocketNotifier* chiamate = nullptr;
    bool primaCopia = false;
};
