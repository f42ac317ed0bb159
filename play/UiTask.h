#pragma once
// A task bound to a dialog: it keeps objects alive for its own life and enables or disables
// the dialog's controls by whether it runs.

#include "play/OwnedObject.h"
#include "play/WorkerTask.h"
#include "util/LockedList.h"

class CUiTask : public CWorkerTask {
 public:
  CUiTask();
  ~CUiTask() override;

  void Run() override;
  // Owner's thread: controls of the running list on while the task runs, off otherwise;
  // the idle list the other way round.
  virtual void UpdateControls();

  // The task takes ownership.
  void AdoptObject(COwnedObject* pObject);
  void AddEnabledWhileRunning(UINT id);
  void AddEnabledWhileIdle(UINT id);

 protected:
  CLockedList<COwnedObject> m_ownedObjects;
  CLockedList<UINT> m_idsEnabledWhileRunning;
  CLockedList<UINT> m_idsEnabledWhileIdle;

 private:
  void EnableEach(CLockedList<UINT>& ids, BOOL enable);
};
