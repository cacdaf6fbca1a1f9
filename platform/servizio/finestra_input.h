#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLineEdit;

// An input box: a caption, a prompt, one line of text, OK and Cancel. Wide enough for
// its whole caption and for 120 characters, with the text shown from its start.
class FinestraInput : public QDialog {
    Q_OBJECT
public:
    FinestraInput(const QString& titolo, const QString& richiesta, const QString& iniziale,
                  QWidget* proprietario);

    QString testo() const;
    // For this long after it appears the box takes no keys, so typing meant for another
    // window cannot answer it.
    void ignoraTastiPer(int millisecondi);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QLineEdit* campo;
    QElapsedTimer mostrata;
    int sordaPer = 0;
};
