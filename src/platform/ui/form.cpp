// Form: showing, hiding, modal runs, focus and menus.
#include "platform/ui/form.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/message_loop.h"
#include "platform/ui/menu.h"

namespace fv {

Form::Form(Component* owner, std::string name) : Control(owner, std::move(name)) {
    // The host is looked up once, from the owner chain at construction, and is the one told when
    // the form is destroyed.
    host_ = Host();
    // A form is created hidden; the program shows it.
    SetVisible(false);
}

Form::~Form() {
    // Free the controls now, while this is still a form they can report to.
    observer_ = nullptr;
    // The observer is cleared before the owned components are freed, so their changes while going
    // reach no view.
    DestroyOwned();
    if (host_) host_->FormDestroyed(*this);
}

FormHost* Form::Host() const {
    // The nearest owner that is a FormHost wins; with none the form runs without a host.
    for (Component* c = Owner(); c; c = c->Owner())
        if (auto* h = dynamic_cast<FormHost*>(c)) return h;
    return nullptr;
}

int Form::ClientWidth() const {
    return border_ == FormBorder::None ? Width() : std::max(0, Width() - FrameWidth);
}

int Form::ClientHeight() const {
    // Whenever a menu is set, the bar is taken as 19 high. Example: a bordered form 300 high with
    // a menu has a client height of 300 - FrameHeight - 19; a borderless form counts neither frame
    // nor bar.
    int menuBar = menu_ ? 19 : 0;
    return border_ == FormBorder::None ? Height() : std::max(0, Height() - FrameHeight - menuBar);
}

void Form::SetClientSize(int width, int height) {
    int menuBar = menu_ ? 19 : 0;
    // The result still goes through SetBounds, so the minimum size can make the form larger than
    // asked.
    if (border_ == FormBorder::None) SetBounds(Left(), Top(), width, height);
    else SetBounds(Left(), Top(), width + FrameWidth, height + FrameHeight + menuBar);
}

void Form::SetBounds(int left, int top, int width, int height) {
    const int oldWidth = Width(), oldHeight = Height();
    Control::SetBounds(left, top, std::max(width, minWidth_), std::max(height, minHeight_));
    // OnResize fires only when the size changes, not on a move or when the minimum size keeps the
    // form as it was.
    if ((Width() != oldWidth || Height() != oldHeight) && OnResize) OnResize(this);
}

void Form::SetMinimumSize(int width, int height) {
    if (width == minWidth_ && height == minHeight_) return;
    minWidth_ = std::max(0, width);
    minHeight_ = std::max(0, height);
    // Below the new minimum, SetBounds enlarges the form and reports it; otherwise only the new
    // minimum is reported, as a Bounds change.
    if (Width() < minWidth_ || Height() < minHeight_) SetBounds(Left(), Top(), Width(), Height());
    else Changed(Property::Bounds);
}

void Form::SetScrollSize(int clientWidth, int clientHeight) {
    if (clientWidth == scrollWidth_ && clientHeight == scrollHeight_) return;
    const int oldWidth = LayoutWidth(), oldHeight = LayoutHeight();
    scrollWidth_ = std::max(0, clientWidth);
    scrollHeight_ = std::max(0, clientHeight);
    Changed(Property::Bounds);
    // Children are placed again only when the layout area really changes; a scroll size smaller
    // than the client area changes nothing.
    if (LayoutWidth() != oldWidth || LayoutHeight() != oldHeight) ArrangeAnchoredChildren();
}

// At least the client size; beyond it, the scroll size when one is set, else the extent of the
// controls. Example: client width 400, no scroll size, a control reaching 520 gives 520.
int Form::LayoutWidth() const { return std::max(ClientWidth(), scrollWidth_ > 0 ? scrollWidth_ : ExtentWidth()); }
int Form::LayoutHeight() const { return std::max(ClientHeight(), scrollHeight_ > 0 ? scrollHeight_ : ExtentHeight()); }

int Form::ExtentWidth() const {
    // A window of fixed size, or one inside another control, is laid out as designed.
    if (border_ != FormBorder::Sizeable || Parent()) return 0;
    int extent = 0;
    for (const Control* c : Controls())
        if (c->Visible() && c->GetAlign() == Align::None && !(c->Anchors() & AkRight))
            extent = std::max(extent, c->Left() + c->Width());
    return extent;
}

int Form::ExtentHeight() const {
    if (border_ != FormBorder::Sizeable || Parent()) return 0;
    int extent = 0;
    for (const Control* c : Controls())
        if (c->Visible() && c->GetAlign() == Align::None && !(c->Anchors() & AkBottom))
            extent = std::max(extent, c->Top() + c->Height());
    return extent;
}

int Form::MinimumClientWidth() const {
    // The minimum is a size of the whole window, so the frame is taken off it, and the menu bar in
    // height.
    return border_ == FormBorder::None ? minWidth_ : std::max(0, minWidth_ - FrameWidth);
}

int Form::MinimumClientHeight() const {
    int menuBar = menu_ ? 19 : 0;
    return border_ == FormBorder::None ? minHeight_ : std::max(0, minHeight_ - FrameHeight - menuBar);
}

void Form::SetBorder(FormBorder b) {
    if (b == border_) return;
    border_ = b;
    Changed(Property::Style);
}

void Form::SetVisible(bool v) {
    if (Parent()) {
        // Inside another control: shown and hidden as a control is, with the form's own events.
        if (v == Visible()) return;
        Control::SetVisible(v);
        if (v && OnShow) OnShow(this);
        if (!v && OnHide) OnHide(this);
        return;
    }
    if (v == Visible()) {
        // Showing a form that is already visible makes it the active form again and fires
        // OnActivate only when it was not active.
        if (v) if (FormHost* h = Host(); h && h->ActiveForm() != this) {
            h->SetActiveForm(this);
            if (OnActivate) OnActivate(this);
        }
        return;
    }
    Control::SetVisible(v);
    FormHost* h = Host();
    if (v) {
        if (h) h->FormShown(*this);
        if (OnShow) OnShow(this);
        if (h && h->ActiveForm() != this) {
            h->SetActiveForm(this);
            if (OnActivate) OnActivate(this);
        }
    } else {
        // On hiding, OnHide runs before the host is told.
        if (OnHide) OnHide(this);
        if (h) h->FormHidden(*this);
    }
}

int Form::ShowModal() {
    // The flag is set only during a modal run, so calling ShowModal again from inside that run
    // throws.
    if (modal_) throw std::logic_error("Cannot make a visible window modal");
    MessageLoop* loop = Loop();
    if (!loop) throw std::logic_error("ShowModal needs an application with a message loop");
    modalResult_ = MrNone;
    modal_ = true;
    FormHost* h = Host();
    // The form active before the run is made active again afterwards, if it is still visible.
    Form* previous = h ? h->ActiveForm() : nullptr;
    SetVisible(true);
    if (h) h->ModalStarted(*this);
    try {
        // The run ends on a modal result or when the form is hidden; hidden without a result, the
        // form returns MrCancel.
        loop->RunUntil([this] { return modalResult_ != MrNone || !Visible(); });
    } catch (...) {
        // On an exception the form is hidden and the host told before the exception goes on;
        // OnClose does not run and the previous form is not reactivated.
        modal_ = false;
        SetVisible(false);
        if (h) h->ModalEnded(*this);
        throw;
    }
    if (modalResult_ == MrNone) modalResult_ = MrCancel;
    CloseAction action = CloseAction::Hide;
    // The action OnClose chooses is not read here: a modal form is always hidden at the end.
    if (OnClose) OnClose(this, action);
    modal_ = false;
    SetVisible(false);
    if (h) {
        h->ModalEnded(*this);
        if (previous && previous != this && previous->Visible()) h->SetActiveForm(previous);
    }
    return modalResult_;
}

void Form::Close() {
    // During a modal run Close only sets the result; the run's loop then ends and does the hiding
    // and OnClose.
    if (modal_) {
        modalResult_ = MrCancel;
        return;
    }
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(this, action);
    // Hide and Free both hide the form here; any other action that OnClose sets leaves it shown.
    if (action == CloseAction::Hide || action == CloseAction::Free) SetVisible(false);
}

void Form::SetActiveControl(Control* c) {
    if (c == active_) return;
    Control* old = active_;
    // The new control is set before OnExit runs; if OnExit moves the focus elsewhere, OnEnter is
    // not fired for c.
    active_ = c;
    if (old && old->OnExit) old->OnExit(old);
    Changed(Property::Focus);
    if (c && c == active_ && c->OnEnter) c->OnEnter(c);
}

void Form::SetMenu(MainMenu* menu) {
    menu_ = menu;
    // A change is reported even when the same menu is set again.
    Changed(Property::Menu);
}

bool Form::PressShortCut(const std::string& shortcut) {
    if (!menu_) return false;
    MenuItem* item = menu_->FindByShortCut(shortcut);
    // False when the form has no menu, no item has the shortcut, or the item is disabled.
    if (!item || !item->Enabled()) return false;
    item->Click();
    return true;
}

void Form::Destroying() {
    if (destroyed_) return;
    // OnDestroy fires at most once, however often Destroying is called.
    destroyed_ = true;
    if (OnDestroy) OnDestroy(this);
}

}  // namespace fv
