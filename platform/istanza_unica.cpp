#include "platform/istanza_unica.h"

#include "platform/nome_istanza.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {

const QByteArray richiesta = QByteArrayLiteral("primo piano\n");

// How long a later start waits for the copy that holds the lock to answer. The first copy
// listens right after taking the lock, so an answer comes at once; silence means the lock
// belongs to a process that is not a copy of the program any more.
constexpr int attesaRisposta = 1000;

} // namespace

IstanzaUnica::IstanzaUnica(const QString& cartella, uint utente)
    : nome(nomeIstanza(cartella, utente)),
      blocco(std::make_unique<QLockFile>(nomeFileBlocco(cartella))) {
    // Only a dead or foreign process makes a lock stale, never its age: a run lasts days.
    blocco->setStaleLockTime(0);
    primaCopia = prendi();
}

IstanzaUnica::~IstanzaUnica() = default;

QString IstanzaUnica::nomeFileBlocco(const QString& cartella) {
    return QDir(cartella).filePath(QStringLiteral("velmora.lock"));
}

bool IstanzaUnica::prendi() {
    if (blocco->tryLock(0))
        return ascolta();
    if (blocco->error() != QLockFile::LockFailedError)
        return !chiamaLaPrima(0) && ascolta();
    if (chiamaLaPrima(attesaRisposta))
        return false;
    // Its process id now names another program (a crash, then a reboot or another host
    // name): the lock is stale however it looks.
    blocco->removeStaleLockFile();
    blocco->tryLock(0);
    return ascolta();
}

// Listens for later starts. A name already taken means another copy that runs without
// the lock; it is asked to come to the front, and this one gives way.
bool IstanzaUnica::ascolta() {
    servitore = std::make_unique<QLocalServer>();
    servitore->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(servitore.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* chiamata = servitore->nextPendingConnection()) {
            connect(chiamata, &QLocalSocket::disconnected, chiamata, &QObject::deleteLater);
            connect(chiamata, &QLocalSocket::readyRead, this,
                    [this, chiamata] { leggi(chiamata); });
            leggi(chiamata);
        }
    });
    if (servitore->listen(nome))
        return true;
    return !chiamaLaPrima(0);
}

void IstanzaUnica::leggi(QLocalSocket* chiamata) {
    if (chiamata->bytesAvailable() < richiesta.size())
        return;
    if (chiamata->read(richiesta.size()) == richiesta)
        Q_EMIT primoPianoRichiesto();
    chiamata->abort();
    chiamata->deleteLater();
}

// Asks the copy that listens on the name to come to the front; true once the request is
// on its way. Tries again until `attesaMs` has passed, since the copy that holds the lock
// may be a moment away from listening.
bool IstanzaUnica::chiamaLaPrima(int attesaMs) const {
    const QDeadlineTimer scadenza(attesaMs);
    QLocalSocket chiamata;
    chiamata.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    for (;;) {
        chiamata.connectToServer(nome);
        if (chiamata.waitForConnected(attesaRisposta)) {
            chiamata.write(richiesta);
            const bool inviata = chiamata.waitForBytesWritten(attesaRisposta);
            chiamata.disconnectFromServer();
            return inviata;
        }
        chiamata.abort();
        if (scadenza.hasExpired())
            return false;
        QThread::msleep(20);
    }
}
