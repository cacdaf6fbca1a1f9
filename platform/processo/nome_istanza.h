#pragma once

#include <QString>

// The name under which the copy of the program that runs on a program folder answers a
// later start on the same folder. The folder enters it only as a hash of its canonical
// path, so any path gives a short name of safe characters and two spellings of one folder
// (a symbolic link, "..", a trailing "/") give the same name; the user id keeps two users
// apart.
QString nomeIstanza(const QString& cartella, uint utente);
