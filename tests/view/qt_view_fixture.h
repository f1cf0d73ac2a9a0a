// The view of the control model drawn off screen: a form of 400 x 300 client pixels, its controls placed
// on it, the widgets the view made for them, and text typed key by key.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

#include "platform/app/application.h"
#include "platform/ui/form.h"
#include "support/placed_control.h"
#include "view/qt_loop.h"
#include "view/qt_view.h"

namespace fv {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = app.CreateForm<Form>("TestForm");
        form->SetCaption("Test window");
        form->SetBounds(30, 40, 408, 327);  // a client area of 400 x 300
    }

    template <class T>
    T* Add(Control* parent, const std::string& name, int left, int top, int width, int height,
           const std::string& caption = {}) {
        return fv::testing::PlacedControl<T>(*form, parent ? parent : form, name, left, top, width, height, caption);
    }

    // The widget of a control, once the view has read what the model set without reporting it.
    template <class W = QWidget>
    W* WidgetOf(const Control& c) {
        loop.ProcessPending();
        return qobject_cast<W*>(view->WidgetOf(c));
    }
    QWidget* Window() { return view->WindowOf(*form); }
    QWidget* Client() { return view->ClientOf(*form); }

    void ShowForm() {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }
    void ShowFormActive() {
        ShowForm();
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }

    QtLoop loop;
    Application app{loop};
    std::unique_ptr<QtView> view = std::make_unique<QtView>(app);
    Form* form = nullptr;
};

inline QRect BoundsOf(const Control& c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); }

// Types text key by key as a keyboard does, accented letters included (QTest's typing knows ASCII only).
inline void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        const int key = ch.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

}  // namespace fv
