// Image: the picture and how it is fitted.
#include "platform/ui/image.h"

namespace fv {

Image::Image(Component* owner, std::string name) : Control(owner, std::move(name)) {}

void Image::SetPicture(BitmapPtr p) {
    picture_ = std::move(p);
    Changed(Property::Picture);
}

void Image::SetStretch(bool v) {
    if (v == stretch_) return;
    stretch_ = v;
    Changed(Property::Picture);
}

void Image::KeyAction(int& key, unsigned shift) {
    // Only an unmodified Return or Space counts, and only on a focusable picture that has a
    // double-click handler; the key is cleared so that nothing else acts on it.
    if (shift != 0 || !CanFocus() || !OnDblClick || (key != KeyReturn && key != KeySpace)) return;
    key = KeyNone;
    DblClick();
}

}  // namespace fv
