// BindingRegistry: lookups both ways between controls and their widgets.
#include "view/binding_registry.h"

#include <QWidget>

#include "platform/ui/page_control.h"
#include "platform/ui/tab_sheet.h"
#include "view/form_binding.h"

namespace fv {

// Keeps two maps in step: bindings_ owns each shown control's binding, and owners_ leads from its
// widget, and from its client area when that is a different widget, back to the control. Add fills
// both maps and Forget clears both for one control. Find gives null for a null or unbound control,
// and the form tests go by dynamic_cast on the binding.
ControlBinding* BindingRegistry::Find(const Control* control) const {
    if (!control) return nullptr;
    auto it = bindings_.find(control);
    return it == bindings_.end() ? nullptr : it->second.get();
}

FormBinding* BindingRegistry::FindForm(const Control* control) const {
    return dynamic_cast<FormBinding*>(Find(control));
}

bool BindingRegistry::IsForm(const ControlBinding& b) { return dynamic_cast<const FormBinding*>(&b) != nullptr; }

Control* BindingRegistry::ControlOf(const QWidget* widget) const {
    auto it = owners_.find(widget);
    return it == owners_.end() ? nullptr : it->second;
}

bool BindingRegistry::IsPage(const Control& control) const {
    auto* sheet = dynamic_cast<const TabSheet*>(&control);
    // A tab sheet counts as a page only when its page control is itself bound in this view.
    return sheet && sheet->PageControlOf() && Find(sheet->PageControlOf());
}

ControlBinding& BindingRegistry::Add(Control& control, std::unique_ptr<ControlBinding> binding) {
    // The reference is taken before the move: the binding object stays where it is, so b is still
    // valid after the map takes ownership.
    ControlBinding& b = *binding;
    QWidget* widget = b.Widget();
    owners_[widget] = &control;
    // When the client area is the widget itself, one owners_ entry covers both.
    if (b.Container() != widget) owners_[b.Container()] = &control;
    bindings_[&control] = std::move(binding);
    return b;
}

void BindingRegistry::Forget(const Control* control) {
    auto it = bindings_.find(control);
    if (it == bindings_.end()) return;
    owners_.erase(it->second->Widget());
    // When the container is the widget, this second erase finds nothing.
    owners_.erase(it->second->Container());
    bindings_.erase(it);
}

std::vector<const Control*> BindingRegistry::ShownIn(const QWidget* widget) const {
    std::vector<const Control*> shown;
    if (!widget) return shown;
    for (const auto& [c, b] : bindings_)
        if (b->Widget() && (b->Widget() == widget || widget->isAncestorOf(b->Widget()))) shown.push_back(c);
    // The controls come in the unordered map's order, not in the model's.
    return shown;
}

}  // namespace fv
