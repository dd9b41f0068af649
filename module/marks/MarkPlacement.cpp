/*
 * Turns a search hit into a mark entity in the drawing. Each placer checks its input, builds a
 * mark labelled in the database's current text style and with the hit's look, and then calls
 * postAndBind. postAndBind appends the mark to the layout block that owns the top-level entity and
 * binds it there. The open mark then gets its hit data and its anchor, and the placer closes it. A
 * find mark reached through a block reference takes the transform found by walking down from that
 * reference, or the target's own transform when the walk fails.
 */
#include "MarkPlacement.h"

#include "FindMarkAnchor.h"
#include "YqDbBlockReference.h"
#include "YqDbDatabase.h"
#include "YqDbFindMark.h"
#include "YqDbStatisticsMark.h"
#include "ptutads.h"

namespace {
// The layout block that holds an entity of a layout.
YqDbObjectId layoutOf(YqDbObjectId top) {
  // The entity is opened only for read, to learn its owner block. When it cannot be opened, the
  // null id comes back.
  YqDbObjectPointer<YqDbEntity> ent(top, YqDb::kForRead);
  return ent ? ent->blockId() : YqDbObjectId();
}

// Appends mark to block, opened for write for bind; the bind fails or
// succeeds with the mark left open (closed by the caller), or erased.
template <class Mark, class Bind>
Mark* postAndBind(Mark* mark, YqDbObjectId block, YqDbObjectId& id, Bind&& bind) {
  if (ptutads_postToDb(mark, id, block) != Yqx::eOk) return nullptr;
  Mark* open = nullptr;
  if (yqdbOpenObject(open, id, YqDb::kForWrite) != Yqx::eOk) return nullptr;
  // When binding fails, the posted mark is erased and closed, and id is reset to null. The caller
  // then hands back the null id, as the header promises.
  if (bind(*open) != Yqx::eOk) {
    open->erase();
    open->close();
    id = YqDbObjectId();
    return nullptr;
  }
  return open;
}
}  // namespace

YqDbObjectId placeFindMark(const FindMarkTarget& target, const MarkLook& look, FindMarkAnchor& anchor) {
  if (!target.object.isValid()) return YqDbObjectId();
  // For an attribute A inside reference R, outermost is R and object is A, so nested is true and
  // the mark goes in R's layout. When outermost is null or is the object itself, the text lies
  // directly in a layout.
  const bool nested = target.outermost.isValid() && target.outermost != target.object;
  const YqDbObjectId top = nested ? target.outermost : target.object;
  YqDbDatabase* db = top.database();
  if (!db) return YqDbObjectId();
  auto* made = new YqDbFindMark;
  made->setLabelStyle(db->textstyle());
  made->setLabelText(look.label);
  made->setShowLabel(look.showLabel);
  made->setShowPin(look.showPin);
  YqDbObjectId id;
  // The reference is passed as the container only when the text is nested, so a text lying in a
  // layout is followed directly.
  YqDbFindMark* mark = postAndBind(made, layoutOf(top), id, [&](YqDbFindMark& m) {
    return m.bindObject(target.object, nested ? top : YqDbObjectId(), target.attribute);
  });
  if (!mark) return id;
  mark->setFoundText(target.foundText);
  mark->setMatchStart(target.matchStart);
  mark->setMatchLength(target.matchLength);
  YqGeMatrix3d xform;
  if (nested) {
    YqDbObjectPointer<YqDbBlockReference> ref(top, YqDb::kForRead);
    // This walks the reference path from top down to the text. When the reference cannot be opened
    // or the path cannot be walked, the caller's transform is used instead.
    if (!ref || !FindMarkAnchor::transformBelow(*ref.get(), target.object, target.attribute, xform))
      xform = target.xform;
  }
  mark->setTransform(xform);
  {
    // The anchor reads the match back from the mark after it is set. The text is opened in its own
    // scope, so it is closed again before the mark is closed.
    YqDbObjectPointer<YqDbEntity> text(target.object, YqDb::kForRead);
    if (text) mark->setAnchor(anchor.at(*text.get(), xform, mark->matchStart(), mark->matchLength()));
  }
  // postAndBind leaves the mark open, so it is closed here on the success path.
  mark->close();
  return id;
}

YqDbObjectId placeStatisticsMark(YqDbObjectId figure, const YqGePoint3d& corner, const MarkLook& look) {
  const YqDbObjectId first = figure;
  YqDbDatabase* db = first.isValid() ? first.database() : nullptr;
  if (!db) return YqDbObjectId();
  auto* made = new YqDbStatisticsMark;
  made->setLabelStyle(db->textstyle());
  made->setLabelText(look.label);
  made->setShowLabel(look.showLabel);
  made->setShowPin(look.showPin);
  YqDbObjectId id;
  YqDbStatisticsMark* mark =
      postAndBind(made, layoutOf(first), id, [&](YqDbStatisticsMark& m) { return m.bindObject(first); });
  if (!mark) return id;
  mark->setAnchor(corner);
  mark->close();
  return id;
}
