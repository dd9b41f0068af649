// Host system services.
#include "CPtSystem.h"

#include <algorithm>

#include "YqApDocument.h"
#include "YqDbTextLayout.h"

CPtSystem* CPtSystem::instance() {
  static CPtSystem* const system = new CPtSystem;  // lives for the process
  return system;
}

// With in set, a set is added once, and adding it again still returns true. Without in, a set not
// held gives false. A null set always gives false.
bool CPtSystem::framePaletteSet(CYqRxPaletteSet* set, bool in) {
  if (!set) return false;
  auto it = std::find(m_paletteSets.begin(), m_paletteSets.end(), set);
  if (in) {
    if (it == m_paletteSets.end()) m_paletteSets.push_back(set);
    return true;
  }
  if (it == m_paletteSets.end()) return false;
  m_paletteSets.erase(it);
  return true;
}

// A name never set reads as defaultValue.
bool CPtSystem::getBool(YqStringView name, bool defaultValue) const {
  auto it = m_bools.find(YqString(name));
  return it == m_bools.end() ? defaultValue : it->second;
}

void CPtSystem::setBool(YqStringView name, bool value) { m_bools[YqString(name)] = value; }

// Drawing units per pixel: a view 200 units high over 400 pixels gives 0.5. Without a current
// drawing the height counts as 1.0.
double CPtSystem::pixelSize() const {
  YqApDocument* doc = curDoc();
  const double height = doc ? doc->view().height : 1.0;
  return m_viewHeight > 0 ? height / m_viewHeight : height;
}

void CPtSystem::setViewPixels(int width, int height) {
  // Sizes of zero or below become 1, so the division below and pixelSize never divide by zero.
  // Only the current drawing's aspect changes: 800 by 600 gives 1.333.
  m_viewWidth = width > 0 ? width : 1;
  m_viewHeight = height > 0 ? height : 1;
  if (YqApDocument* doc = curDoc())
    doc->view().aspect = static_cast<double>(m_viewWidth) / m_viewHeight;
}

YqDbMText* CPtSystem::textToMText(const YqDbText& text) const { return yqdbTextToMText(text); }

bool CPtSystem::characterPosition(const YqDbMText& mtext, int start, int length,
                                  YqGePoint3d& at) const {
  return yqdbMTextCharacterPosition(mtext, start, length, at);
}
