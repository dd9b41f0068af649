#pragma once
// FindEntEditorServices: the figure search's host services through the
// editor: resource texts of the module, message boxes, TILEMODE, the layout
// manager's current layout and the display's highlighting. The user
// coordinate system of this host is the world system.
#include "FindEntHostServices.h"

class FindEntEditorServices : public FindEntHostServices {
 public:
  using FindEntHostServices::FindEntHostServices;
  YqString text(YqFindText id) const override;
  void showMessage(YqStringView text) override;
  bool tileMode(bool& on) const override;
  YqDbObjectId currentLayoutId() const override;
  void unhighlight(YqDbObjectId id) override;
};
