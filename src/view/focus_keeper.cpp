// FocusKeeper: Qt's focus taken back from windows that are no longer shown.
#include "view/focus_keeper.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace fv {

FocusKeeper::FocusKeeper(std::function<QWidget*()> active, std::function<void()> activate)
    : active_(std::move(active)), activate_(std::move(activate)) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) { FocusWindowChanged(w); });
}

void FocusKeeper::FocusWindowChanged(QWindow* window) {
    if (!window || window->isVisible() || posted_) return;
    // Qt's focus is on a window that has gone: give it back once the events in hand are through.
    posted_ = true;
    QTimer::singleShot(0, this, [this] { Reclaim(); });
}

void FocusKeeper::Reclaim() {
    posted_ = false;
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible()) return;
    QWidget* target = active_();
    if (!target || !target->isVisible()) return;
    activate_();
}

}  // namespace fv
