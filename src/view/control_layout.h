// ControlLayout: where a view's widgets lie among their siblings: aligned controls laid out in their
// parent's area, the stacking of drawn and windowed controls, the tab chain of a window and the size a
// window's client area scrolls over.
#pragma once

#include "view/binding_registry.h"

namespace fv {

class ControlLayout {
public:
    explicit ControlLayout(const BindingRegistry& bindings) : bindings_(bindings) {}

    // Lays out the parent's aligned children: top ones first, then bottom, left, right, and the client
    // one in what is left.
    void ApplyAlign(ControlBinding& parent) const;
    // Controls drawn on their parent's surface lie under every windowed sibling, whatever their order.
    void Restack(ControlBinding& parent) const;
    // Tab runs through each parent's controls by TabOrder, into a container's controls where it stands.
    void ApplyTabOrder(ControlBinding& formBinding) const;
    // The size a window's client area scrolls over, when parent is a window's form.
    static void SyncContentSize(ControlBinding* parent);

private:
    const BindingRegistry& bindings_;
};

}  // namespace fv
