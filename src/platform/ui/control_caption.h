// The words on screen that name a control for its user: a check box's or a group's own caption, or the
// label beside or over an edit, a list or a memo. Messages about a setting use them instead of the
// control's name, which the user never sees.
#pragma once

#include <string>

namespace fv {

class Control;

// The caption that names the control, without accelerator marks and a closing colon; empty when nothing
// on screen names it.
std::string CaptionNaming(const Control& control);

}  // namespace fv
