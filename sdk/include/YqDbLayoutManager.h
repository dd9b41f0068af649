#pragma once
// The layout manager: which layout (tab) of a drawing is current. Making a
// layout current keeps TILEMODE and CVPORT consistent: "Model" turns
// tilemode on; a paper layout turns it off and works in paper space.
//
// Threads: main thread only.
#include <memory>
#include <vector>

#include "YqDbObjectId.h"
#include "YqErrorStatus.h"
#include "YqRxObject.h"

class YqDbDatabase;
class YqDbLayoutManagerReactor;

class YqDbLayoutManager : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqDbLayoutManager)
 public:
  // db null means the working database (of the current document).
  YqString getActiveLayoutName(bool allowModel = true, const YqDbDatabase* db = nullptr) const;
  YqDbObjectId getActiveLayoutId(const YqDbDatabase* db = nullptr) const;
  YqDbObjectId getActiveLayoutBTRId(const YqDbDatabase* db = nullptr) const;
  YqDbObjectId findLayoutNamed(YqStringView name, const YqDbDatabase* db = nullptr) const;
  // Layouts in tab order ("Model" first).
  std::vector<YqDbObjectId> layouts(const YqDbDatabase* db = nullptr) const;
  // eKeyNotFound for an unknown name (names compare without case).
  Yqx::ErrorStatus setCurrentLayout(YqStringView name, YqDbDatabase* db = nullptr);
  Yqx::ErrorStatus setCurrentLayoutId(YqDbObjectId layoutId);

  void addReactor(YqDbLayoutManagerReactor* reactor);
  void removeReactor(YqDbLayoutManagerReactor* reactor);
  bool hasReactor(const YqDbLayoutManagerReactor* reactor) const;

  YqDbLayoutManager();
  ~YqDbLayoutManager() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The host's application services: the layout manager and the working
// database.
class YqDbHostApplicationServices {
 public:
  YqDbLayoutManager* layoutManager() const;
  YqDbDatabase* workingDatabase() const;
};
YqDbHostApplicationServices* yqdbHostApplicationServices();
