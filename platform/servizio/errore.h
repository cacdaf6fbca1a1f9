#pragma once

#include <QString>
#include <stdexcept>

// The error that a command raises to be shown in the standard exception box.
class ErroreVelmora : public std::runtime_error {
public:
    explicit ErroreVelmora(const QString& messaggio)
        : std::runtime_error(messaggio.toStdString()), testo(messaggio) {}
    const QString& messaggio() const { return testo; }

private:
    QString testo;
};
