#pragma once

#include <QDateEdit>
#include <QTimeEdit>

class QFocusEvent;
class QKeyEvent;

// A time or date field as a person types in it: every key goes into the text, which counts
// once it reads as a whole time or day (FormatiItaliani) and is shown in the field's own format
// when the field is left or Enter is pressed. Up and Down step the part of the text under the
// cursor, the smallest when the whole text is chosen, and carry into the next hour, day,
// month or year. Focus from the keyboard chooses the whole text, so what is typed replaces it;
// Tab leaves the field.
template <typename Campo> class CampoScritto : public Campo {
public:
    explicit CampoScritto(QWidget* genitore);

    void fixup(QString& testo) const override;
    void stepBy(int passi) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    bool focusNextPrevChild(bool avanti) override;
    // The value `passi` units of the part of format letter `lettera` away (H, m, d, M, y).
    virtual QDateTime passo(QChar lettera, int passi) const = 0;
    // The format letter of the smallest part.
    virtual QChar parteMinima() const = 0;
};

// A time of day, "H.mm", typed as people type it: "9.30", "930", "9:30".
class CampoOra : public CampoScritto<QTimeEdit> {
public:
    explicit CampoOra(QWidget* genitore = nullptr);
    QValidator::State validate(QString& testo, int& posizione) const override;

protected:
    QDateTime dateTimeFromText(const QString& testo) const override;
    StepEnabled stepEnabled() const override;
    QDateTime passo(QChar lettera, int passi) const override;
    QChar parteMinima() const override { return QLatin1Char('m'); }
};

// A day, in the long date: "18/12", "18/12/2026", the long date itself. A day
// before the earliest one allowed is never taken.
class CampoData : public CampoScritto<QDateEdit> {
public:
    explicit CampoData(QWidget* genitore = nullptr);
    QValidator::State validate(QString& testo, int& posizione) const override;

protected:
    QDateTime dateTimeFromText(const QString& testo) const override;
    StepEnabled stepEnabled() const override;
    QDateTime passo(QChar lettera, int passi) const override;
    QChar parteMinima() const override { return QLatin1Char('d'); }
};
