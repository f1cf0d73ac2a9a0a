// The moment the first window has been painted, for timing a start-up from outside: when the environment
// variable FOLIVEX_QUIT_WHEN_PAINTED is set, the process ends with exit code 0 as soon as the first paint
// of a window (with the children painted in the same pass) is done, and prints nothing. Without the
// variable nothing changes.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <unistd.h>

namespace fv {

class QuitWhenPainted : public QObject {
public:
    // Installs itself on the application when the variable is set; call after the application object exists.
    static void InstallIfAsked() {
        if (!std::getenv("FOLIVEX_QUIT_WHEN_PAINTED")) return;
        static QuitWhenPainted filter;
        QCoreApplication::instance()->installEventFilter(&filter);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!armed_ && event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isVisible()) {
            armed_ = true;
            // The paint pass of this window ends before the loop takes the next posted event.
            QTimer::singleShot(0, [] { _exit(0); });
        }
        return false;
    }

private:
    bool armed_ = false;
};

}  // namespace fv
