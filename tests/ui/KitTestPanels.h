#pragma once
// A palette and the dialogs the kit's tests drive: they record what
// reaches them.
#include <string>
#include <vector>

#include "CYqRxPaletteSet.h"
#include "CYqUiDialog.h"

namespace uitest {

// Dialog 500, recording notifications and pre-translated messages; with
// `locked` it swallows every button press on a control, as a palette does
// while another command runs.
class TestPanel : public CYqUiDialog {
 public:
  explicit TestPanel(YqResHandle res) : CYqUiDialog(500, res) {}
  void OnInitDialog() override;
  void OnNotify(const YqUiNotification& n) override { notes.push_back(n); }
  bool PreTranslateMessage(const YqUiMessage& m) override;
  void OnMessage(unsigned message, long long wParam) override { messages.push_back({message, wParam}); }
  std::vector<YqUiNotification> notes;
  std::vector<YqUiMessage> presses;
  std::vector<std::pair<unsigned, long long>> messages;
  bool locked = false;
};

// Another class with the same template, to make ids ambiguous.
class OtherPanel : public TestPanel {
 public:
  using TestPanel::TestPanel;
};

template <class Panel>
class TestPaletteOf : public CYqRxPaletteSet {
 public:
  TestPaletteOf(YqStringView toolId, YqResHandle res) : CYqRxPaletteSet(toolId), panel(res) {}
  void OnCreate() override { panel.Create(this); }
  void OnSize(int w, int h) override { panel.MoveWindow({2, 5, w - 2, h - 5}); }
  void OnHide() override {
    ++hides;
    Show(false);
  }
  void OnClosing() override { ++closings; }
  void OnReset() override { ++resets; }
  void OnHostMessage(unsigned m) override { hostMessages.push_back(m); }
  Panel panel;
  int hides = 0, closings = 0, resets = 0;
  std::vector<unsigned> hostMessages;
};
using TestPalette = TestPaletteOf<TestPanel>;
using OtherPalette = TestPaletteOf<OtherPanel>;

}  // namespace uitest
