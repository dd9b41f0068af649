/*
 * Holds the optional MTEXT form of an attribute or attribute definition, with m_on saying whether
 * one is set. Its owner's getGeomExtents and transformBy pass in the owner. When an MTEXT is set,
 * extents come from it; otherwise they come from the text base. A transform moves the MTEXT and
 * the text base together.
 */
#include "YqDbAttributeMText.h"

#include "YqDbText.h"

// The caller owns the copy that is returned.
YqDbMText* YqDbAttributeMText::copy() const { return m_on ? new YqDbMText(m_mtext) : nullptr; }

// Passing null clears the form and resets the stored MTEXT to a default one.
void YqDbAttributeMText::assign(const YqDbMText* mtext) {
  if (mtext) {
    m_mtext = YqDbMText(*mtext);
    m_on = true;
  } else {
    m_mtext = YqDbMText();
    m_on = false;
  }
}

// The text base's own implementations are called by name: the owner's
// overrides are what call these.
Yqx::ErrorStatus YqDbAttributeMText::getGeomExtents(const YqDbText& text, YqDbExtents& extents) const {
  return m_on ? m_mtext.getGeomExtents(extents) : text.YqDbText::getGeomExtents(extents);
}

Yqx::ErrorStatus YqDbAttributeMText::transformBy(YqDbText& text, const YqGeMatrix3d& xform) {
  if (!m_on) return text.YqDbText::transformBy(xform);
  // The MTEXT is transformed on a copy, and the text base after it. The stored MTEXT is replaced
  // only once both have succeeded.
  YqDbMText moved(m_mtext);
  const Yqx::ErrorStatus es = moved.transformBy(xform);
  if (es != Yqx::eOk) return es;
  const Yqx::ErrorStatus es2 = text.YqDbText::transformBy(xform);
  if (es2 != Yqx::eOk) return es2;
  m_mtext = moved;
  return Yqx::eOk;
}
