#pragma once
// The standard items of a dialog's system menu, in the system's own (Japanese) words.

class CMenu;

namespace platform {

void AppendStandardSystemItems(CMenu& menu);

}  // namespace platform
