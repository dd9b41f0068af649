// Switching between model space and paper space.
#include "YqEdSpace.h"

#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbBlockTableRecordIterator.h"
#include "YqDbDatabase.h"
#include "YqDbLayout.h"
#include "YqDbLayoutManager.h"
#include "YqDbViewport.h"
#include "YqEdResult.h"

namespace {
// Numbers of the model-space viewports (2 and above) of the current paper
// layout, in entity order.
std::vector<int> layoutViewports(YqDbDatabase* db) {
  // Only viewports numbered 2 and above are collected. The list is empty if the paper-space block
  // cannot be opened.
  std::vector<int> numbers;
  YqDbObjectPointer<YqDbBlockTableRecord> block(db->paperSpaceId(), YqDb::kForRead);
  if (!block) return numbers;
  for (auto it = block->newIterator(); !it->done(); it->step()) {
    YqDbObjectPointer<YqDbViewport> vp(it->getEntityId(), YqDb::kForRead);
    if (vp && vp->number() >= 2) numbers.push_back(vp->number());
  }
  return numbers;
}
}  // namespace

int yqedSetTilemode(bool on) {
  YqDbDatabase* db = curDatabase();
  if (!db) return RTERROR;
  // Already in the requested mode, so nothing is touched.
  if (db->tilemode() == on) return RTNORM;
  const YqDbObjectId target = on ? db->modelSpaceId() : db->paperSpaceId();
  YqDbObjectId layoutId;
  {
    // The block is opened in its own scope, so it is closed before the layout switch.
    YqDbObjectPointer<YqDbBlockTableRecord> block(target, YqDb::kForRead);
    if (!block) return RTERROR;
    layoutId = block->getLayoutId();
  }
  // Through the layout manager so that its reactors hear of the switch.
  if (!layoutId.isNull() &&
      yqdbHostApplicationServices()->layoutManager()->setCurrentLayoutId(layoutId) == Yqx::eOk)
    return RTNORM;
  // Reached when the block has no layout or the layout manager refuses the switch. Then tilemode
  // is set directly.
  db->setTilemode(on);
  return RTNORM;
}

int yqedCurrentViewport() {
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database()) return 0;
  YqDbDatabase* db = doc->database();
  // Tiled model space reports 2. Paper space with model space active reports the document's active
  // viewport, otherwise 1. With no document the result is 0.
  if (db->tilemode()) return 2;
  return db->modelSpaceInViewport() ? doc->activeViewport() : 1;
}

int yqedSetCurrentViewport(int number) {
  YqApDocument* doc = curDoc();
  if (!doc || !doc->database()) return RTERROR;
  YqDbDatabase* db = doc->database();
  // With tilemode on only 2 is accepted, and nothing changes.
  if (db->tilemode()) return number == 2 ? RTNORM : RTERROR;
  if (number == 1) {
    db->setModelSpaceInViewport(false);
    return RTNORM;
  }
  // The number must belong to a model-space viewport of the current layout. Any other number fails
  // without changes.
  for (int n : layoutViewports(db)) {
    if (n != number) continue;
    doc->setActiveViewport(n);
    db->setModelSpaceInViewport(true);
    return RTNORM;
  }
  return RTERROR;
}

int yqedMspace() {
  YqDbDatabase* db = curDatabase();
  if (!db || db->tilemode()) return RTERROR;
  const std::vector<int> numbers = layoutViewports(db);
  if (numbers.empty()) return RTERROR;
  // Takes the first viewport in entity order.
  return yqedSetCurrentViewport(numbers.front());
}

int yqedPspace() {
  YqDbDatabase* db = curDatabase();
  if (!db || db->tilemode()) return RTERROR;
  db->setModelSpaceInViewport(false);
  return RTNORM;
}
