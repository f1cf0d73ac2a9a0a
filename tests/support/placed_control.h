// A control for a test's window, made by `owner`, given its place and caption and then put on `parent`,
// in the order a form makes its own controls.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/ui/control.h"

namespace fv::testing {

template <class T>
T* PlacedControl(Component& owner, Control* parent, const std::string& name, int left, int top, int width,
                 int height, const std::string& caption = {}) {
    T* c = owner.Make<T>(name);
    c->SetBounds(left, top, width, height);
    if (!caption.empty()) c->SetCaption(caption);
    c->SetParent(parent);
    return c;
}

}  // namespace fv::testing
