#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QHBoxLayout;
class QLineEdit;

// An input box: a caption, a prompt, one line of text, OK and Cancel. Wide enough for
// its whole caption and for 120 characters, with the text shown from its start.
class FinestraInput : public QDialog {
    Q_OBJECT
public:
    FinestraInput(const QString& titolo, const QString& richiesta, const QString& iniziale,
                  QWidget* proprietario);

    // The result of a box closed by its third button.
    static constexpr int AltraScelta = 2;

    QString testo() const;
    // A third button, after OK and Cancel, that closes the box with AltraScelta.
    void aggiungiAltraScelta(const QString& testo);
    // For this long after it appears the box takes no keys, so typing meant for another
    // window cannot answer it.
    void ignoraTastiPer(int millisecondi);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QLineEdit* campo;
    QHBoxLayout* rigaPulsanti;
    QElapsedTimer mostrata;
    int sordaPer = 0;
};
