// Desktop: the services handed to the application.
#include "view/desktop.h"

namespace fv {

Desktop::Desktop() {
    messages.Sounds = &sounds;
    app.SetMessages(&messages);
    app.SetCursors(&cursors);
    app.SetImages(&images);
    app.SetDialogs(&dialogs);
    app.SetShell(&shell);
    app.SetPrinter(&printer);
    app.SetClipboard(&clipboard);
    app.SetRaster(&raster);
}

}  // namespace fv
