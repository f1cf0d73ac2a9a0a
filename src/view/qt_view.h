// QtView: the control model on screen.
//
// Every form the application creates gets a top-level window with its menu bar and a client area, and
// every control one Qt widget placed at the control's geometry inside its parent's client area (a group
// box's children from the group box's own top-left corner, its caption included). A window and its
// widgets are made when the form is first shown or first asked for (WindowOf, WidgetOf...), not when the
// form is created, so that a program that creates many forms at start paints its first window sooner.
// A form placed inside a
// control is no window: it is a surface inside that control, with its controls on it, and a form that
// leaves its control gets a window again the next time it is shown. A sizeable window cannot be made
// smaller than its form's minimum size.
//
// Model to screen: the view observes the application (forms made, shown, hidden, made modal, activated)
// and each form (a control changed, was added or removed, a menu item changed) and updates the widget with
// the view's own reactions switched off, so a change never echoes back into the model.
// Screen to model: what a user does goes back only through the model's user actions, which QtInput
// (view/qt_input.h) and the bindings run.
//
// The view must be destroyed before the Application it shows.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/app/application.h"
#include "platform/ui/menu.h"
#include "view/binding_registry.h"
#include "view/control_binding.h"
#include "view/control_layout.h"
#include "view/focus_keeper.h"
#include "view/qt_input.h"

class QAction;
class QImage;

namespace fv {

class FormBinding;

class QtView : public ApplicationObserver, public ControlObserver, private BindingHost {
public:
    // Shows the forms the application already has and every form it makes from now on.
    explicit QtView(Application& app);
    ~QtView() override;
    QtView(const QtView&) = delete;
    QtView& operator=(const QtView&) = delete;

    // The window of a form, the widget of a control (a form's is its window), a form's client area, the
    // action of a menu item; null when the view does not show it.
    QWidget* WindowOf(const Form& form) const;
    QWidget* WidgetOf(const Control& control) const override;
    QWidget* ClientOf(const Form& form) const;
    QAction* ActionOf(const MenuItem& item) const;

    // Brings the widgets made since the last turn of the loop up to date. Settings the model does not
    // report (a combo box's style, a button's Default...) are usually made just after a control is added;
    // the view reads them again on the next turn, when a window is shown and before a picture is taken.
    void Refresh();

    // Saves a picture of the form's window, menu bar included.
    bool SavePng(Form& form, const std::string& path);

    // ApplicationObserver
    void FormCreated(Form& form) override;
    void FormShown(Form& form) override;
    void FormHidden(Form& form) override;
    void ModalStarted(Form& form) override;
    void ActiveFormChanged(Form* form) override;
    void FormDestroyed(Form& form) override;

    // ControlObserver
    void ControlChanged(Control& control, Property what) override;
    void ControlAdded(Control& child) override;
    void ControlRemoved(Control& child) override;
    void MenuChanged(MenuItem& item) override;

private:
    friend class QtInput;

    // Switches the view's reactions off while it changes widgets itself.
    class Quiet {
    public:
        explicit Quiet(QtView& v) : view_(v) { ++view_.quiet_; }
        ~Quiet() { --view_.quiet_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        QtView& view_;
    };

    // BindingHost
    WidgetEvents* Events() override { return &input_; }
    void UserAction(QWidget* widget, const std::function<void(Control&)>& action) override {
        input_.UserAction(widget, action);
    }
    void SelectionMoved(QWidget* widget) override { input_.SelectionMoved(widget); }
    Control* ControlOf(const QWidget* widget) const override { return bindings_.ControlOf(widget); }
    QImage ResourceImage(const std::string& name) override;
    void PlaceAgain(ControlBinding& binding) override { SyncGeometry(binding); }

    ControlBinding* Find(const Control* control) const { return bindings_.Find(control); }
    FormBinding* FindForm(const Control* control) const { return bindings_.FindForm(control); }
    static bool IsForm(const ControlBinding& b) { return BindingRegistry::IsForm(b); }
    FormBinding* EnsureForm(Form& form);
    // Makes the widgets of the window the control is on when that window has none yet (it was made but
    // never shown); MaterialiseAll does so for every window of the application.
    void Materialise(const Control& control) const;
    void MaterialiseAll();
    void Build(Control& control);
    // Forgets the control and every control shown inside its widget, and lets the widget go.
    void ForgetTree(const Control& control);
    void Discard(QWidget* widget);
    void PostRefresh();
    // Whether the window the control is on is on the screen.
    bool OnShownWindow(const Control& control) const;
    // Shows the items of the lists whose window was hidden when their items changed.
    void ShowPendingItems();
    // Gives the active form's window the keyboard again, on the form's active control.
    void ReactivateActiveForm();

    void SyncAll(ControlBinding& b);
    void SyncState(ControlBinding& b);
    void SyncGeometry(ControlBinding& b);
    void SyncVisible(ControlBinding& b);
    void SyncCommon(ControlBinding& b);
    void SyncColors(ControlBinding& b);
    void SyncText(ControlBinding& b);
    void SyncFormProperty(FormBinding& b, Property what);
    void SyncFormFlags(FormBinding& b);
    void SyncFormGeometry(FormBinding& b);
    void ShowMenu(FormBinding& b);
    void SyncFocus(FormBinding& formBinding);
    // Aligned children, stacking, tab order and scrolled size: view/control_layout.h.
    void ApplyAlign(ControlBinding& parent) { layout_.ApplyAlign(parent); }
    void SyncContentSize(ControlBinding* parent) { ControlLayout::SyncContentSize(parent); }
    void Restack(ControlBinding& parent) { layout_.Restack(parent); }
    bool IsPage(const Control& control) const { return bindings_.IsPage(control); }

    Application& app_;
    BindingRegistry bindings_;
    ControlLayout layout_{bindings_};
    std::unordered_map<std::string, std::shared_ptr<QImage>> resourceImages_;
    std::vector<Control*> fresh_;
    // Controls whose items changed while their window was hidden: a hidden list of thousands of files
    // refilled at every step of a long run costs what nobody sees; they are shown when a window shows or
    // a widget is asked for.
    std::unordered_set<const Control*> pendingItems_;
    // Top-level forms made but not yet shown nor asked for: their windows are still to be made.
    std::unordered_set<const Form*> unmade_;
    bool refreshPosted_ = false;
    std::vector<QPointer<QWidget>> retired_;
    int quiet_ = 0;  // > 0 while the view itself changes widgets
    QtInput input_{*this};
    std::unique_ptr<FocusKeeper> keeper_;
    // Lets a task the view posted find out whether the view still exists.
    std::shared_ptr<QtView*> self_;
};

// Saves a picture of a form shown by a QtView; false when no view shows it or the file cannot be written.
bool SaveFormPng(Form& form, const std::string& path);

}  // namespace fv
