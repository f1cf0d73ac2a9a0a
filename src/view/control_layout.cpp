// ControlLayout: aligned geometry, stacking and tab order of the widgets a view shows.
#include "view/control_layout.h"

#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

#include "view/form_binding.h"

namespace fv {

void ControlLayout::SyncContentSize(ControlBinding* parent) {
    // A window scrolls over as much as its controls reach, which each of them moving may change.
    if (auto* fb = dynamic_cast<FormBinding*>(parent); fb && fb->Window())
        fb->Window()->SetContentSize(QSize(fb->GetForm().LayoutWidth(), fb->GetForm().LayoutHeight()));
}

void ControlLayout::ApplyAlign(ControlBinding& parent) const {
    const auto& children = parent.GetControl().Controls();
    if (std::none_of(children.begin(), children.end(), [](Control* c) { return c->GetAlign() != Align::None; }))
        return;
    // The model keeps no aligned geometry: the view lays aligned children out, top ones first, then
    // bottom, left, right, and the client one in what is left.
    QRect area = parent.AlignArea();
    for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (Control* c : children) {
            if (c->GetAlign() != pass || !c->Visible()) continue;
            ControlBinding* b = bindings_.Find(c);
            if (!b || !b->Widget()) continue;
            QRect r;
            switch (pass) {
            case Align::Top: r = QRect(area.left(), area.top(), area.width(), c->Height()); area.setTop(r.bottom() + 1); break;
            case Align::Bottom:
                r = QRect(area.left(), area.bottom() + 1 - c->Height(), area.width(), c->Height());
                area.setBottom(r.top() - 1);
                break;
            case Align::Left: r = QRect(area.left(), area.top(), c->Width(), area.height()); area.setLeft(r.right() + 1); break;
            case Align::Right:
                r = QRect(area.right() + 1 - c->Width(), area.top(), c->Width(), area.height());
                area.setRight(r.left() - 1);
                break;
            default: r = area; break;
            }
            b->Widget()->setGeometry(r);
            ApplyAlign(*b);
        }
    }
}

void ControlLayout::Restack(ControlBinding& parent) const {
    if (!parent.StacksChildren()) return;
    // Controls drawn on their parent's surface lie under every windowed sibling, whatever their order.
    std::vector<QWidget*> order;
    for (bool graphic : {true, false})
        for (Control* c : parent.GetControl().Controls())
            if (ControlBinding* b = bindings_.Find(c); b && b->Graphic() == graphic && b->Widget() &&
                                             b->Widget()->parentWidget() == parent.Container())
                order.push_back(b->Widget());
    for (QWidget* w : order) w->raise();
}

void ControlLayout::ApplyTabOrder(ControlBinding& formBinding) const {
    std::vector<QWidget*> chain;
    std::function<void(const Control&)> walk = [&](const Control& parent) {
        std::vector<Control*> children(parent.Controls().begin(), parent.Controls().end());
        std::stable_sort(children.begin(), children.end(),
                         [](const Control* a, const Control* b) { return a->TabOrder() < b->TabOrder(); });
        for (Control* c : children) {
            ControlBinding* b = bindings_.Find(c);
            if (!b || !b->Widget()) continue;
            if (b->Widget()->focusPolicy() & Qt::TabFocus) chain.push_back(b->Widget());
            walk(*c);
        }
    };
    walk(formBinding.GetControl());
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace fv
