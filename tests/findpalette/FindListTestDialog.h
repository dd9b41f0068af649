#pragma once
// A real dialog of the window kit's test resource library (template 500,
// tests/ui/kitres, loaded with KitTestSupport.h's KitResources) whose list
// (control 106) is a CFindListCtrl, its header clicks routed to it as the
// palette routes them.
#include <memory>

#include "CFindListCtrl.h"
#include "CYqUiDialog.h"
#include "YqResource.h"

namespace findpalettetest {

class ListDialog : public CYqUiDialog {
 public:
  static constexpr int kListId = 106;
  explicit ListDialog(YqResHandle res) : CYqUiDialog(500, res) {}
  ~ListDialog() override { DestroyWindow(); }
  void OnInitDialog() override;
  void OnNotify(const YqUiNotification& n) override;
  CFindListCtrl& list() { return *m_list; }

 private:
  std::unique_ptr<CFindListCtrl> m_list;
};

}  // namespace findpalettetest
