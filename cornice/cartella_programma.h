#pragma once

#include <QString>

// The folder of the executable, where everything the program stores lies.
class CartellaProgramma {
public:
    // `eseguibile`: full path of the executable; the settings file is named after it.
    explicit CartellaProgramma(const QString& eseguibile);

    const QString& percorso() const { return cartella; }
    QString fileImpostazioni() const;
    // The recovery journals of this computer's copy: "Ripristino/<machine id>".
    QString cartellaGiornali() const;
    QString dentro(const QString& nome) const; // a name resolved in the folder

    // Makes the folder the current directory and creates the three sub-folders that
    // are missing; a folder that cannot be created is not reported.
    void prepara() const;
    // Makes the folder the current directory again.
    void rendiCorrente() const;

private:
    QString cartella;
    QString nomeBase;
};
