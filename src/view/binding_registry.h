// BindingRegistry: the bindings of the controls a view shows, looked up by control and by widget.
//
// Each control the view shows has one binding, which owns nothing of the model; its widget and its client
// area (where its children go) both lead back to the control.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/control.h"
#include "view/control_binding.h"

class QWidget;

namespace fv {

class FormBinding;

class BindingRegistry {
public:
    using Map = std::unordered_map<const Control*, std::unique_ptr<ControlBinding>>;

    // The binding of a control, of a form shown as a window; null when the view does not show it.
    ControlBinding* Find(const Control* control) const;
    FormBinding* FindForm(const Control* control) const;
    static bool IsForm(const ControlBinding& b);
    // The control a widget or a client area shows; null for any other widget.
    Control* ControlOf(const QWidget* widget) const;
    // A tab sheet on a page control the view shows: the tab widget holds its widget.
    bool IsPage(const Control& control) const;

    // Takes the binding of a control whose widgets have just been made.
    ControlBinding& Add(Control& control, std::unique_ptr<ControlBinding> binding);
    // Drops the control's binding; its widgets are the caller's to let go.
    void Forget(const Control* control);
    // The controls whose widgets are the widget or lie inside it.
    std::vector<const Control*> ShownIn(const QWidget* widget) const;
    const Map& All() const { return bindings_; }

    // Widgets no longer lead to controls (while the windows are deleted), then every binding goes.
    void ForgetWidgets() { owners_.clear(); }
    void Clear() { bindings_.clear(); }

private:
    Map bindings_;
    std::unordered_map<const QWidget*, Control*> owners_;
};

}  // namespace fv
