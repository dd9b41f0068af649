#include "EditorDrawing.h"

#include "YqApDocManager.h"
#include "YqDbDatabase.h"
#include "YqDbViewport.h"

YqDbObjectId EditorDrawing::addViewport(const std::string& label, YqDbObjectId paperBlock,
                                        int number) {
  auto* vp = new YqDbViewport;
  vp->setCenterPoint({100, 100, 0});
  vp->setWidth(100);
  vp->setHeight(80);
  vp->setNumber(number);
  return add(label, vp, paperBlock);
}

YqApDocument* EditorDrawing::open(const YqString& fileName) {
  std::unique_ptr<YqDbDatabase> db = release();
  if (!db) return nullptr;
  // The drawing as built is the drawing as opened: nothing of it to undo.
  db->clearUndo();
  return yqDocManagerPtr()->adoptDocument(std::move(db), fileName);
}
