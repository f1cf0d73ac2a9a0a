// The folivex program: the control model shown through Qt, on Qt's event loop.
#include <QApplication>

#include <cstdlib>

#include "app/startup.h"
#include "program/program.h"
#include "view/desktop.h"
#include "view/desktop_look.h"
#include "view/first_paint.h"
#include "view/resources.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("folivex"));
    // Windows close through the model; the program ends only through Application::Terminate.
    QApplication::setQuitOnLastWindowClosed(false);
    fv::ApplyDesktopLook();
    fv::QuitWhenPainted::InstallIfAsked();

    fv::Desktop desktop;
    fv::Application& app = desktop.app;
    fv::Program program(app);
    program.ResourceDirectory = fv::ResourceDirectory();

    // Terminate has run every form's OnDestroy by now; the process ends here, wherever the loop is
    // (a modal dialog's loop included): no code after the exit runs.
    app.ExitHook = [](int code) {
        QCoreApplication::quit();
        std::exit(code);
    };

    // Window titles are the forms' captions as they stand: no application name is appended to them.
    if (!fv::StartProgram(program)) return 0;
    app.Run();
    return app.ExitCode();
}
