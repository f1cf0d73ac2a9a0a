// Control: tree, geometry, common properties and user actions.
#include "platform/ui/control.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/form.h"

namespace fv {

namespace {

// The form's cancel button that a user can press now: shown and enabled.
Button* PressableCancelButton(const Control& parent) {
    for (Control* c : parent.Controls()) {
        if (auto* b = dynamic_cast<Button*>(c); b && b->Cancel && b->Showing() && b->Enabled()) return b;
        if (Button* inner = PressableCancelButton(*c)) return inner;
    }
    return nullptr;
}

}  // namespace

Control::Control(Component* owner, std::string name) : Component(owner, std::move(name)) {}

Control::~Control() {
    // Owned components go first, while this control is still whole for them to leave.
    DestroyOwned();
    for (Control* c : children_) c->parent_ = nullptr;
    children_.clear();
    if (parent_) parent_->RemoveChild(this);
    // A form whose active control goes away forgets it.
    if (Form* f = dynamic_cast<Form*>(parent_ ? parent_->ParentForm() : nullptr); f && f->ActiveControl() == this)
        f->ForgetActiveControl();
}

void Control::RemoveChild(Control* c) {
    if (ControlObserver* o = Observer()) o->ControlRemoved(*c);
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

void Control::SetParent(Control* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        NoteAnchorGaps();
        if (ControlObserver* o = Observer()) o->ControlAdded(*this);
    }
}

Form* Control::ParentForm() const {
    const Control* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<Form*>(const_cast<Control*>(c));
}

ControlObserver* Control::Observer() const {
    Form* f = ParentForm();
    return f ? f->observer_ : nullptr;
}

void Control::Changed(Property what) {
    if (ControlObserver* o = Observer()) o->ControlChanged(*this, what);
}

void Control::SetBounds(int left, int top, int width, int height) {
    Rect r{left, top, std::max(0, width), std::max(0, height)};
    if (r == bounds_) return;
    const int oldWidth = LayoutWidth(), oldHeight = LayoutHeight();
    bounds_ = r;
    // A place set by the program or the user is the one the anchors keep from now on.
    if (!placedByAnchors_) NoteAnchorGaps();
    Changed(Property::Bounds);
    if (LayoutWidth() != oldWidth || LayoutHeight() != oldHeight) ArrangeAnchoredChildren();
}

void Control::SetAnchors(unsigned anchors) {
    anchors_ = anchors;
    NoteAnchorGaps();
}

void Control::NoteAnchorGaps() {
    if (!parent_) return;
    rightGap_ = parent_->LayoutWidth() - (bounds_.Left + bounds_.Width);
    bottomGap_ = parent_->LayoutHeight() - (bounds_.Top + bounds_.Height);
}

void Control::ArrangeAnchoredChildren() {
    const int width = LayoutWidth(), height = LayoutHeight();
    // A copy: a child's handlers may add or remove controls.
    const std::vector<Control*> children = children_;
    for (Control* c : children) {
        const unsigned a = c->anchors_;
        // Aligned controls are laid out by their alignment.
        if (c->align_ != Align::None || !(a & (AkRight | AkBottom))) continue;
        Rect r = c->bounds_;
        if (a & AkRight) {
            if (a & AkLeft) r.Width = std::max(0, width - c->rightGap_ - r.Left);
            else r.Left = width - c->rightGap_ - r.Width;
        }
        if (a & AkBottom) {
            if (a & AkTop) r.Height = std::max(0, height - c->bottomGap_ - r.Top);
            else r.Top = height - c->bottomGap_ - r.Height;
        }
        c->placedByAnchors_ = true;
        c->SetBounds(r.Left, r.Top, r.Width, r.Height);
        c->placedByAnchors_ = false;
    }
}

void Control::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Changed(Property::Visible);
}

bool Control::Showing() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Changed(Property::Enabled);
}

void Control::SetText(const std::string& v) {
    if (v == text_) return;
    text_ = v;
    Changed(Property::Text);
}

void Control::SetHint(const std::string& v) {
    if (v == hint_) return;
    hint_ = v;
    Changed(Property::Hint);
}

void Control::SetFont(const Font& f) {
    if (f == font_) return;
    font_ = f;
    Changed(Property::Font);
}

void Control::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    Changed(Property::Color);
}

void Control::SetCursor(Cursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    Changed(Property::Cursor);
}

void Control::SetTabStop(bool v) {
    if (v == tabStop_) return;
    tabStop_ = v;
    Changed(Property::TabStop);
}

void Control::SetAlign(Align a) {
    if (a == align_) return;
    align_ = a;
    Changed(Property::Bounds);
}

bool Control::Focused() const {
    Form* f = ParentForm();
    return f && f->ActiveControl() == this;
}

void Control::SetFocus() {
    if (Form* f = ParentForm()) f->SetActiveControl(this);
}

void Control::Click() {
    if (OnClick) OnClick(this);
}

void Control::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void Control::MouseDown(MouseButton b, unsigned shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, b, shift, x, y);
}

void Control::MouseUp(MouseButton b, unsigned shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, b, shift, x, y);
}

void Control::MouseMove(unsigned shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void Control::KeyDown(int& key, unsigned shift) {
    // A form that previews the keys sees each one before the control it is meant for.
    if (Form* f = ParentForm(); f && f != this && f->KeyPreview && f->OnKeyDown) {
        f->OnKeyDown(f, key, shift);
        if (key == KeyNone) return;
    }
    if (OnKeyDown) OnKeyDown(this, key, shift);
    if (key != KeyNone) KeyAction(key, shift);
    // Escape that no control used is the window's Cancel: its cancel button when it has one a user could
    // press, else its close box when it closes on Escape.
    if (key == KeyEscape && shift == 0)
        if (Form* f = ParentForm()) {
            if (Button* cancel = PressableCancelButton(*f)) {
                key = KeyNone;
                cancel->Click();
            } else if (f->EscapeCloses) {
                key = KeyNone;
                f->Close();
            }
        }
}

void Control::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void Control::KeyUp(int& key, unsigned shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

}  // namespace fv
