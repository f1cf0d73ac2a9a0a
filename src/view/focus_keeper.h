// FocusKeeper: the keyboard stays with the window of the application's active form.
//
// A window manager hands the focus to a window when it maps it and takes it back when the window goes. A
// window the program shows and hides again within one command (a progress form) can be handed the focus
// after it has gone: X then gives the keys to the window that is left, but Qt still sends them to the
// window that has gone, and no key reaches a control until a click. Whenever Qt's focus lands on a window
// that is not shown, the keeper activates the active form's window again, with the focus on its control.
#pragma once

#include <QObject>

#include <functional>

class QWindow;

namespace fv {

class FocusKeeper : public QObject {
public:
    // active gives the window that should have the keyboard (null: none); activate gives it the keyboard.
    FocusKeeper(std::function<QWidget*()> active, std::function<void()> activate);

private:
    void FocusWindowChanged(QWindow* window);
    void Reclaim();

    std::function<QWidget*()> active_;
    std::function<void()> activate_;
    bool posted_ = false;
};

}  // namespace fv
