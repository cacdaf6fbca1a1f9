#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <unistd.h>

// Makes a file or folder unwritable for the test's lifetime. Permission bits do not
// stop root, so as root the immutable attribute is used instead.
class SolaLettura {
public:
    explicit SolaLettura(QString percorso) : percorso(std::move(percorso)) {
        if (geteuid() == 0) {
            riuscito = QProcess::execute(QStringLiteral("chattr"),
                                         {QStringLiteral("+i"), this->percorso}) == 0;
        } else {
            permessi = QFile::permissions(this->percorso);
            riuscito = QFile::setPermissions(this->percorso, QFile::ReadOwner | QFile::ReadUser |
                                                                 QFile::ExeOwner | QFile::ExeUser);
        }
    }
    ~SolaLettura() {
        if (!riuscito)
            return;
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), percorso});
        else
            QFile::setPermissions(percorso, permessi);
    }
    SolaLettura(const SolaLettura&) = delete;
    SolaLettura& operator=(const SolaLettura&) = delete;

    bool attivo() const { return riuscito; }

private:
    QString percorso;
    QFile::Permissions permessi;
    bool riuscito = false;
};
