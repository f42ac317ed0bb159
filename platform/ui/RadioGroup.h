#pragma once
// Radio groups, as the classic dialog forms them from the template order: a group runs
// from a control with WS_GROUP (or the first control) to the one before the next control
// with WS_GROUP. Only its radio buttons take part: a click checks one and clears the rest,
// the arrow keys move among them, DDX_Radio numbers them.

#include <vector>

class CButton;
class CWnd;

namespace platform {

// The radio buttons of the group that `control` is in, in template order, disabled and
// hidden ones included; empty when the control has no parent.
std::vector<CButton*> RadioGroupOf(const CWnd* control);

}  // namespace platform
