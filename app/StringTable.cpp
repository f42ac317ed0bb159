// The module's string table: one string, the system-menu item of the About box.
// Unlike the About box caption it has a blank after the product name.

#include "app/Resource.h"
#include "platform/core/Resources.h"

namespace {

constexpr char kAboutMenu[] =
    "Ringleaper \x82\xCC\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1(&A)...";  // Ringleaper のﾊﾞｰｼﾞｮﾝ情報(&A)...

struct CStringTable {
  CStringTable() { platform::RegisterStringResource(IDS_ABOUTBOX, kAboutMenu); }
};

const CStringTable kStringTable;

}  // namespace
