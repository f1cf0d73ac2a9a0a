// Desktop: the application on Qt, as the folivex program runs it: the message loop on Qt's, every
// desktop service (message boxes and sounds, cursors, images, dialogs, shell, printer, clipboard, raster)
// and the view that shows the forms. The program's own state is made on top of it, on `app`.
//
// A QApplication must exist before a Desktop is made and outlive it.
#pragma once

#include "platform/app/application.h"
#include "view/desktop_sounds.h"
#include "view/qt_dialogs.h"
#include "view/qt_loop.h"
#include "view/qt_output.h"
#include "view/qt_services.h"
#include "view/qt_view.h"

namespace fv {

class Desktop {
public:
    Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Members are made in this order and go in the reverse one: the view before the application it shows,
    // the application before the loop and the services it uses.
    QtLoop loop;
    DesktopSounds sounds;
    QtMessages messages;
    QtCursors cursors;
    QtImages images;
    QtDialogs dialogs;
    QtShell shell;
    QtPrinter printer;
    QtClipboard clipboard;
    QtRaster raster;
    Application app{loop};
    QtView view{app};
};

}  // namespace fv
