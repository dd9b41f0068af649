#pragma once
// The multi-line form of an attribute (YqDbAttribute) or an attribute
// definition (YqDbAttributeDefinition): a YqDbMText copy kept beside the
// single-line text of their text base. Both classes hold one by value and
// check write access before they change it; it is not used on its own.
// The DXF reader fills it from the record's embedded MTEXT (after 101); the
// attribute then draws as that MTEXT, and its box is the MTEXT's.
#include "YqDbMText.h"

class YqDbText;
class YqGiWorldDraw;

class YqDbAttributeMText {
 public:
  bool isOn() const { return m_on; }
  const YqDbMText& mtext() const { return m_mtext; }
  // A new copy that the caller deletes, or null when the form is off.
  YqDbMText* copy() const;
  // Copies mtext and turns the form on; null turns it off and clears the copy.
  void assign(const YqDbMText* mtext);

  // The copy's box when the form is on, else the text base's.
  Yqx::ErrorStatus getGeomExtents(const YqDbText& text, YqDbExtents& extents) const;
  // Draws the copy (through its MTEXT layout, format codes and all).
  bool worldDraw(YqGiWorldDraw* wd);
  // Moves the text base and, when the form is on, the copy with it; the copy
  // is left as it was when either move fails.
  Yqx::ErrorStatus transformBy(YqDbText& text, const YqGeMatrix3d& xform);

 private:
  YqDbMText m_mtext;
  bool m_on = false;
};
