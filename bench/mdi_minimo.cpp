// velmora-mdi-minimo: the yardstick of the start-up, the least a Qt Widgets MDI program
// shows: a main window of the frame's size with a menu bar of two menus, an MDI area and
// one list view in one maximised subwindow.

#include <QApplication>
#include <QListView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication applicazione(argc, argv);
    QMainWindow finestra;
    finestra.setWindowTitle(QStringLiteral("MDI minimo"));
    QMenu* file = finestra.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Esci"), &applicazione, &QApplication::quit);
    finestra.menuBar()
        ->addMenu(QStringLiteral("&Aiuto"))
        ->addAction(QStringLiteral("&Informazioni"));
    auto* area = new QMdiArea;
    finestra.setCentralWidget(area);
    area->addSubWindow(new QListView)->showMaximized();
    finestra.resize(658, 365);
    finestra.show();
    return QApplication::exec();
}
