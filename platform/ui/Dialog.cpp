/*
 * Runs modal dialogs built from templates. DoModal finds the template, has the frame and controls
 * created, disables the owner and runs a nested loop until m_bEnded is set, by EndDialog or by
 * DestroyWindow. Escape, Enter and the close message are turned into WM_COMMAND messages, so they
 * end in the same handlers as button clicks. The controls belong to m_controls and are gone when
 * DoModal returns, so values have to be read through UpdateData before that.
 */
#include "platform/ui/Dialog.h"

#include "platform/gdi/DialogUnits.h"
#include "platform/ui/Button.h"
#include "platform/ui/IconBridge.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Static.h"
#include "platform/ui/TopLevelFrame.h"
#include "platform/ui/UiLoop.h"
#include "platform/ui/WinApp.h"

#include <string_view>

using platform::CUiLoop;

namespace {

// ASCII only: the character set is the user's (for window titles), and a Turkish one would
// lower 'I' to a dotless i.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `wanted` has to be lower case already, because only the class name is folded: "BUTTON" matches
// "button", but nothing would match "Button".
bool ClassIs(LPCSTR className, std::string_view wanted) {
  if (className == nullptr) return false;
  const std::string_view name(className);
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (AsciiLower(name[i]) != wanted[i]) return false;
  }
  return true;
}

// Null counts as not usable, so a failed cast or a missing default button can be passed straight
// in.
BOOL IsUsable(const CWnd* wnd) { return wnd != nullptr && wnd->IsWindowVisible() && wnd->IsWindowEnabled(); }

}  // namespace

// The entries call virtual functions, so a derived class can override OnOK or OnCancel without a
// map entry of its own.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT idd, CWnd* parent) : m_nIDTemplate(idd), m_pParentWnd(parent) {}

CDialog::~CDialog() {
  // Controls go before the dialog's own handle, so none outlives its parent's registration.
  for (auto& control : m_controls) control->DetachHandle();
  m_controls.clear();
}

// m_baseUnits is zero until CreateFromTemplate sets it, so this gives useful results only once
// creation has begun.
void CDialog::MapDialogRect(LPRECT rect) const {
  if (rect == nullptr) return;
  *rect = platform::MapDialogUnits(*rect, m_baseUnits);
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate& dialog, CWnd* owner) {
  // The units come first: the client size and each control's rectangle are converted with them.
  m_baseUnits = platform::DialogBaseUnits(dialog.faceName, dialog.pointSize);
  RECT client{0, 0, dialog.cx, dialog.cy};
  MapDialogRect(&client);
  m_strText = dialog.caption;
  // The visible bit is held back so that the window stays hidden while its controls are created
  // and filled; DoModal shows it after WM_INITDIALOG.
  m_dwStyle = dialog.style & ~static_cast<DWORD>(WS_VISIBLE);
  if (!CreateFrame(client.right, client.bottom, owner)) return FALSE;
  AttachHandle();

  // Template order is creation order: the tab order, the z order and the radio groups.
  for (const DialogItemTemplate& item : dialog.items) {
    std::unique_ptr<CWnd> control;
    if (ClassIs(item.className, "button")) {
      control = std::make_unique<CButton>();
    } else if (ClassIs(item.className, "static")) {
      control = std::make_unique<CStatic>();
    } else {
      // An unknown class becomes a plain window instead of an error, and still takes its place in
      // the tab order.
      control = std::make_unique<CWnd>();
    }
    // The size becomes a right and bottom corner before conversion: x 15 with cx 190 gives a right
    // edge of 205 dialog units.
    RECT rc{item.x, item.y, item.x + item.cx, item.y + item.cy};
    MapDialogRect(&rc);
    control->CreateChild(this, item.style, rc, item.id, item.text);
    if (auto* image = dynamic_cast<CStatic*>(control.get());
        image != nullptr && image->IsIcon() && item.resourceId != 0) {
      image->SetIcon(platform::LoadIconResource(item.resourceId));
    }
    m_controls.push_back(std::move(control));
  }
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  const DialogTemplate* dialog = platform::FindDialogTemplate(m_nIDTemplate);
  // The handle test also keeps an object whose window is already up from being run a second time.
  if (dialog == nullptr || m_hWnd != nullptr) return -1;
  CUiLoop& loop = CUiLoop::Instance();

  // Without a parent the owner is the dialog running now, or the application's main window.
  CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd->GetTopLevel() : loop.ActiveModal();
  // A dialog that is itself the main window must not become its own owner.
  if (owner == nullptr && AfxGetMainWnd() != this && AfxGetMainWnd() != nullptr &&
      AfxGetMainWnd()->GetFrame() != nullptr) {
    owner = AfxGetMainWnd();
  }
  if (owner != nullptr && owner->GetFrame() == nullptr) owner = nullptr;

  // Both are reset because the same object can be run again; a leftover m_bEnded would stop the
  // new run before it was shown.
  m_bEnded = FALSE;
  m_nResult = -1;
  if (!CreateFromTemplate(*dialog, owner)) {
    DestroyWindow();
    m_controls.clear();
    return -1;
  }
  // An owner that was already disabled is left that way at the end, so only a state changed here
  // is undone.
  const BOOL ownerWasEnabled = owner != nullptr ? owner->IsWindowEnabled() : FALSE;
  if (owner != nullptr) owner->EnableWindow(FALSE);
  loop.PushModal(this);
  m_bRunning = TRUE;

  // A FALSE answer means the handler has set the focus itself. If it called EndDialog, both the
  // focus step and the loop are skipped and the window is never shown.
  if (SendMessage(WM_INITDIALOG, 0, 0) != FALSE && !m_bEnded) {
    // The dialog itself is not shown yet, so a control's own visible bit decides.
    for (CWnd* child : GetChildren()) {
      const DWORD style = child->GetStyle();
      if ((style & (WS_VISIBLE | WS_TABSTOP)) == (WS_VISIBLE | WS_TABSTOP) && child->IsWindowEnabled()) {
        child->SetFocus();
        break;
      }
    }
  }
  if (!m_bEnded) {
    ShowWindow(SW_SHOW);
    InvalidateRect(nullptr, TRUE);
    loop.RunUntil([this] { return m_bEnded != FALSE; });
  }

  m_bRunning = FALSE;
  loop.PopModal(this);
  // The owner takes input again before this window goes, so it becomes the active one.
  if (owner != nullptr && ownerWasEnabled) owner->EnableWindow(TRUE);
  DestroyWindow();
  m_controls.clear();
  if (owner != nullptr && owner->GetFrame() != nullptr) owner->GetFrame()->Window().Raise();
  // A run stopped by DestroyWindow without EndDialog gives -1, the value m_nResult was given at
  // the start.
  return m_bEnded ? m_nResult : -1;
}

// Only records the result. The window is still there when this returns, and the loop stops at its
// next test of m_bEnded; a later call replaces the result.
void CDialog::EndDialog(int result) {
  m_nResult = result;
  m_bEnded = TRUE;
}

BOOL CDialog::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  const BOOL done = CWnd::DestroyWindow();
  // A dialog closed from outside its loop (DestroyWindow by hand) ends its modal run too.
  m_bEnded = TRUE;
  return done;
}

// An override that doesn't call this has to load the controls itself. TRUE lets DoModal choose the
// first focus.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  if (m_hWnd == nullptr) return FALSE;
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Gives the first default button in creation order, even a disabled one; the caller tests whether
// it can be used.
CWnd* CDialog::FindDefaultButton() const {
  for (CWnd* child : GetChildren()) {
    auto* button = dynamic_cast<CButton*>(child);
    if (button != nullptr && button->IsDefaultButton()) return button;
  }
  return nullptr;
}

void CDialog::HandleKey(UINT key) {
  CWnd* focus = CWnd::GetFocus();
  // Focus on a control outside this dialog counts as no focus, so keys here can't act on another
  // window.
  if (focus != nullptr && focus->GetParent() != this) focus = nullptr;
  auto* focusButton = dynamic_cast<CButton*>(focus);
  switch (key) {
    case VK_ESCAPE:
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return;
    case VK_RETURN: {
      // A focused push button takes Enter; otherwise the default button, if it can be used.
      CWnd* target = (focusButton != nullptr && focusButton->IsPushButton() && IsUsable(focusButton))
                         ? focusButton
                         : FindDefaultButton();
      if (IsUsable(target)) {
        SendMessage(WM_COMMAND, MAKEWPARAM(target->GetDlgCtrlID(), BN_CLICKED),
                    reinterpret_cast<LPARAM>(target->GetSafeHwnd()));
      }
      return;
    }
    case VK_SPACE:
      if (focusButton != nullptr && IsUsable(focusButton) && !focusButton->IsGroupBox()) focusButton->Click();
      return;
    case VK_TAB:
      MoveFocusToNextTabStop(focus);
      return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      MoveWithinRadioGroup(focusButton, key == VK_RIGHT || key == VK_DOWN);
      return;
    default:
      return;
  }
}

// Starts after the focused control and wraps round: with 4 children and focus on index 1 it tries
// 2, 3, 0, 1. Without focus it starts at index 0. The focused control comes last, so a lone tab
// stop keeps the focus.
void CDialog::MoveFocusToNextTabStop(CWnd* focus) {
  const auto& children = GetChildren();
  const std::size_t count = children.size();
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (children[i] == focus) start = i + 1;
  }
  for (std::size_t step = 0; step < count; ++step) {
    CWnd* next = children[(start + step) % count];
    if (IsUsable(next) && (next->GetStyle() & WS_TABSTOP) != 0) {
      if (focus != nullptr) focus->InvalidateRect(nullptr, TRUE);
      next->SetFocus();
      next->InvalidateRect(nullptr, TRUE);
      return;
    }
  }
}

void CDialog::MoveWithinRadioGroup(CButton* focusButton, bool forward) {
  if (focusButton == nullptr || !focusButton->IsRadioButton()) return;
  // To the next usable button of the group, wrapping round; the button moved to is
  // checked, as in the classic dialog.
  const std::vector<CButton*> group = platform::RadioGroupOf(focusButton);
  const std::size_t size = group.size();
  std::size_t at = 0;
  while (at < size && group[at] != focusButton) ++at;
  for (std::size_t step = 1; step < size; ++step) {
    // Adding size before subtracting keeps the unsigned index from going below zero: going back
    // from index 0 in a group of 3 gives (0 + 3 - 1) % 3 = 2.
    CButton* candidate = group[forward ? (at + step) % size : (at + size - step) % size];
    if (IsUsable(candidate)) {
      focusButton->InvalidateRect(nullptr, TRUE);
      candidate->SetFocus();
      candidate->Click();
      return;
    }
  }
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_CLOSE:
      // Closing goes through the cancel command, so an OnCancel override decides whether the
      // dialog really ends.
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return 0;
    case WM_KEYDOWN:
      HandleKey(static_cast<UINT>(wParam));
      return 0;
    case WM_COMMAND:
      return 0;
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
