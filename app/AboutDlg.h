#pragma once
// The About box: the icon, the version line, one more line and OK. Everything it does is
// the plain dialog's.

#include "app/Resource.h"
#include "platform/ui/Dialog.h"

class CAboutDlg : public CDialog {
 public:
  enum { IDD = IDD_ABOUTBOX };

  CAboutDlg();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()
};
