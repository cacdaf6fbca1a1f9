#pragma once

#include "platform/servizio/canberra.h"

#include <QByteArray>

#include <chrono>

// Sounds through libcanberra, loaded with its context at the first sound. A sound is
// played to its end, and waited for; a sound longer than `limite` is cancelled rather than
// left to block the program. With no sound device or server, or without the library,
// canberra answers at once with an error and nothing waits.
class Suoni {
public:
    // `ca`: the functions to play with; null, the library's own, loaded at the first sound.
    explicit Suoni(const Canberra* ca = nullptr,
                   std::chrono::milliseconds limite = std::chrono::seconds(30),
                   std::chrono::milliseconds dopoAnnullo = std::chrono::seconds(2));
    ~Suoni();
    Suoni(const Suoni&) = delete;
    Suoni& operator=(const Suoni&) = delete;

    // Plays the sound that the canberra property names and waits for its end; false when
    // nothing could play.
    bool suona(const char* proprieta, const QByteArray& valore);

private:
    bool pronto();

    const Canberra* ca;
    const std::chrono::milliseconds limite;
    const std::chrono::milliseconds dopoAnnullo;
    ca_context* contesto = nullptr;
    bool provato = false;
};
