/*
 * Builds walk contexts: an empty one for an entity directly in a layout, or one rebuilt from a
 * stored hit's fields.
 */
#include "TextSourceContext.h"

#include "TextHit.h"

TextSourceContext TextSourceContext::forLayout(YqStringView layoutName) {
  TextSourceContext ctx;
  ctx.layoutName.assign(layoutName);
  return ctx;
}

TextSourceContext TextSourceContext::fromHit(const TextHit& hit) {
  TextSourceContext ctx;
  ctx.layoutName = hit.m_strSpaceName;
  ctx.ownerKind = hit.m_entOwnerType;
  ctx.belong = hit.m_idBelong;
  ctx.blockRecord = hit.m_idBlkTblRec;
  ctx.outermost = hit.m_idOutermostBlk;
  ctx.transform = hit.m_mat;
  // Derived only from the first container's kind, so a hit reached inside an external reference
  // that lies below an ordinary block gets false here.
  ctx.inXref = hit.m_entOwnerType == kTextKindXref;
  return ctx;
}
