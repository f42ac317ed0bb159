#include "play/UiTask.h"

#include "platform/ui/Wnd.h"

CUiTask::CUiTask() = default;

CUiTask::~CUiTask() {
  // A worker of a plain UI task runs this class's Run; make sure it is gone before the
  // lists are.
  StopAndWait();
  m_ownedObjects.DeleteAll();
  m_idsEnabledWhileRunning.DeleteAll();
  m_idsEnabledWhileIdle.DeleteAll();
}

void CUiTask::Run() {}

void CUiTask::AdoptObject(COwnedObject* pObject) {
  if (pObject != nullptr) m_ownedObjects.Adopt(pObject);
}

void CUiTask::AddEnabledWhileRunning(UINT id) { *m_idsEnabledWhileRunning.AddNew() = id; }

void CUiTask::AddEnabledWhileIdle(UINT id) { *m_idsEnabledWhileIdle.AddNew() = id; }

void CUiTask::EnableEach(CLockedList<UINT>& ids, BOOL enable) {
  if (m_pOwner == nullptr) return;
  // The count is read anew at each step and every element tested: the list may change
  // between two calls.
  for (int i = 0; i < ids.GetCount(); ++i) {
    const UINT* pId = ids.GetAt(i);
    if (pId == nullptr) continue;
    CWnd* pControl = m_pOwner->GetDlgItem(static_cast<int>(*pId));
    if (pControl != nullptr) pControl->EnableWindow(enable);
  }
}

void CUiTask::UpdateControls() {
  const BOOL running = m_bRunning.load();
  EnableEach(m_idsEnabledWhileRunning, running ? TRUE : FALSE);
  EnableEach(m_idsEnabledWhileIdle, running ? FALSE : TRUE);
}
