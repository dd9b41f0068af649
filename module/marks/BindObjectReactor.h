#pragma once
// BindObjectReactor: keeps a find mark on its text. Attached to the text
// (or to the block reference the text was reached through), it erases and
// unerases the mark with it and, while the drawing view is active, moves
// the mark to the matched characters when the text or the reference
// changes.
#include "MarkFollowReactor.h"

class YqDbEntity;
class YqGeMatrix3d;

class BindObjectReactor : public MarkFollowReactor {
 public:
  using MarkFollowReactor::MarkFollowReactor;

  void modified(const YqDbObject* obj) override;
  // Moves the mark to its match in object, drawn under xform, and onto
  // layer (when valid).
  virtual void updateMark(const YqDbEntity& object, const YqGeMatrix3d& xform, YqDbObjectId layer);
};
