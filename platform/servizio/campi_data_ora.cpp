#include "platform/servizio/campi_data_ora.h"

#include "platform/servizio/formati_italiani.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// A part of the text, a run of letters and digits, with the format letter laid out there.
struct Parte {
    qsizetype inizio = 0;
    qsizetype fine = 0;
    QChar lettera;
};

QList<std::pair<qsizetype, qsizetype>> corse(const QString& testo) {
    QList<std::pair<qsizetype, qsizetype>> trovate;
    for (qsizetype i = 0; i < testo.size();) {
        if (!testo[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        const qsizetype inizio = i;
        while (i < testo.size() && testo[i].isLetterOrNumber())
            ++i;
        trovate.append({inizio, i});
    }
    return trovate;
}

// The parts of a text shown in `formato`, none for a text laid out otherwise.
QList<Parte> parti(const QString& testo, const QString& formato) {
    const auto nelTesto = corse(testo);
    const auto nelFormato = corse(formato);
    QList<Parte> trovate;
    if (nelTesto.size() != nelFormato.size())
        return trovate;
    for (qsizetype i = 0; i < nelTesto.size(); ++i)
        trovate.append({nelTesto[i].first, nelTesto[i].second, formato[nelFormato[i].first]});
    return trovate;
}

} // namespace

// Qt's date and time fields move the cursor onto a part of the text at each of its moves,
// which breaks a time or a date typed as a whole. The value changes once the text is done
// with, not on the way: "25.00" passes through "2", which is no time the person meant.
template <typename Campo> CampoScritto<Campo>::CampoScritto(QWidget* genitore) : Campo(genitore) {
    // Italian names of days and months, and calendar, whatever the machine's language.
    this->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    this->setKeyboardTracking(false);
    QObject::disconnect(this->lineEdit(), SIGNAL(cursorPositionChanged(int, int)), this,
                        SLOT(_q_editorCursorPositionChanged(int, int)));
}

// A text that reads as no time or day gives way to the value the field had.
template <typename Campo> void CampoScritto<Campo>::fixup(QString&) const {}

// A text just typed, not yet shown in the field's format, steps by its smallest part.
template <typename Campo> void CampoScritto<Campo>::stepBy(int passi) {
    QLineEdit* riga = this->lineEdit();
    const bool tutto = riga->selectedText() == riga->text() ||
                       riga->text() != this->textFromDateTime(this->dateTime());
    const QList<Parte> prima = parti(riga->text(), this->displayFormat());
    qsizetype indice = prima.size() - 1;
    for (qsizetype i = 0; i < prima.size(); ++i)
        if (riga->cursorPosition() <= prima[i].fine) {
            indice = i;
            break;
        }
    const QChar lettera = tutto || indice < 0 ? parteMinima() : prima[indice].lettera;
    this->interpretText();
    this->setDateTime(passo(lettera, passi));
    // The same part stays chosen for the next step.
    const QList<Parte> dopo = parti(riga->text(), this->displayFormat());
    if (tutto || indice < 0 || indice >= dopo.size())
        riga->selectAll();
    else
        riga->setSelection(int(dopo[indice].inizio), int(dopo[indice].fine - dopo[indice].inizio));
}

// Every key goes to the text, past the field's handling of the parts of a date or a time.
template <typename Campo> void CampoScritto<Campo>::keyPressEvent(QKeyEvent* evento) {
    QAbstractSpinBox::keyPressEvent(evento);
}

template <typename Campo> void CampoScritto<Campo>::focusInEvent(QFocusEvent* evento) {
    QAbstractSpinBox::focusInEvent(evento);
    if (evento->reason() != Qt::MouseFocusReason)
        this->selectAll();
}

template <typename Campo> bool CampoScritto<Campo>::focusNextPrevChild(bool avanti) {
    return QAbstractSpinBox::focusNextPrevChild(avanti);
}

template class CampoScritto<QTimeEdit>;
template class CampoScritto<QDateEdit>;

CampoOra::CampoOra(QWidget* genitore) : CampoScritto(genitore) {}

QValidator::State CampoOra::validate(QString& testo, int&) const {
    if (FormatiItaliani::leggiOra(testo))
        return QValidator::Acceptable;
    return FormatiItaliani::inizioDiOra(testo) ? QValidator::Intermediate : QValidator::Invalid;
}

QDateTime CampoOra::dateTimeFromText(const QString& testo) const {
    return QDateTime(date(), FormatiItaliani::leggiOra(testo).value_or(time()));
}

// Round the clock both ways.
QAbstractSpinBox::StepEnabled CampoOra::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

QDateTime CampoOra::passo(QChar lettera, int passi) const {
    const int secondi = lettera.toLower() == QLatin1Char('h') ? 3600 : 60;
    return QDateTime(date(), time().addSecs(secondi * passi));
}

CampoData::CampoData(QWidget* genitore) : CampoScritto(genitore) {}

QValidator::State CampoData::validate(QString& testo, int&) const {
    if (const auto data = FormatiItaliani::leggiData(testo, minimumDate()))
        return *data >= minimumDate() && *data <= maximumDate() ? QValidator::Acceptable
                                                                : QValidator::Intermediate;
    return FormatiItaliani::inizioDiData(testo) ? QValidator::Intermediate : QValidator::Invalid;
}

QDateTime CampoData::dateTimeFromText(const QString& testo) const {
    return QDateTime(FormatiItaliani::leggiData(testo, minimumDate()).value_or(date()), time());
}

QAbstractSpinBox::StepEnabled CampoData::stepEnabled() const {
    StepEnabled possibili = StepNone;
    if (date() < maximumDate())
        possibili |= StepUpEnabled;
    if (date() > minimumDate())
        possibili |= StepDownEnabled;
    return possibili;
}

QDateTime CampoData::passo(QChar lettera, int passi) const {
    const QDate giorno = lettera == QLatin1Char('y')   ? date().addYears(passi)
                         : lettera == QLatin1Char('M') ? date().addMonths(passi)
                                                       : date().addDays(passi);
    return QDateTime(giorno, time());
}
