// The peer of the start-up benchmark: the least a Qt 6 widgets program does to show one window of the
// splash's size, with the same ending at its first paint (FOLIVEX_QUIT_WHEN_PAINTED) as the program.
#include <QApplication>
#include <QWidget>

#include "view/first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fv::QuitWhenPainted::InstallIfAsked();
    QWidget window;
    window.resize(222, 86);
    window.show();
    return app.exec();
}
