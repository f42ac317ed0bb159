/*
 * Finds a control's radio group by walking back through its siblings to where the group starts,
 * then forward to where it ends, keeping the radio buttons met on the way.
 */
#include "platform/ui/RadioGroup.h"

#include "platform/ui/Button.h"
#include "platform/ui/Styles.h"
#include "platform/ui/Wnd.h"

namespace platform {

std::vector<CButton*> RadioGroupOf(const CWnd* control) {
  std::vector<CButton*> radios;
  const CWnd* parent = control != nullptr ? control->GetParent() : nullptr;
  if (parent == nullptr) return radios;
  const auto& siblings = parent->GetChildren();
  std::size_t at = 0;
  while (at < siblings.size() && siblings[at] != control) ++at;
  if (at == siblings.size()) return radios;
  std::size_t first = at;
  while (first > 0 && (siblings[first]->GetStyle() & WS_GROUP) == 0) --first;
  for (std::size_t i = first; i < siblings.size(); ++i) {
    // WS_GROUP on the first control opens this group, so only a later one ends it.
    if (i > first && (siblings[i]->GetStyle() & WS_GROUP) != 0) break;
    auto* radio = dynamic_cast<CButton*>(siblings[i]);
    if (radio != nullptr && radio->IsRadioButton()) radios.push_back(radio);
  }
  return radios;
}

}  // namespace platform
