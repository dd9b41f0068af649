#pragma once
// The host system: services of the main window and the drawing view that
// modules use. One per process (CPtSystem::instance()).
//
// Threads: main thread only.
#include <map>
#include <memory>
#include <vector>

#include "YqString.h"

class CYqRxPaletteSet;
class YqDbMText;
class YqDbText;
class YqGePoint3d;

class CPtSystem {
 public:
  static CPtSystem* instance();

  // Frame service: takes a palette set into the frame's managed sets (true)
  // or out (false). Answers false for a null set or a set not taken in.
  bool framePaletteSet(CYqRxPaletteSet* set, bool in);
  const std::vector<CYqRxPaletteSet*>& framePaletteSets() const { return m_paletteSets; }

  // Variable store of named booleans (absent names read as the default).
  bool getBool(YqStringView name, bool defaultValue = false) const;
  void setBool(YqStringView name, bool value);

  // Drawing-view service: whether a drawing view is active (false headless
  // until a view is attached), its background colour (0xRRGGBB) and the
  // world size of one screen pixel in the current view.
  bool isViewActive() const { return m_viewActive; }
  void setViewActive(bool active) { m_viewActive = active; }
  unsigned backgroundColor() const { return m_background; }
  void setBackgroundColor(unsigned rgb) { m_background = rgb; }
  double pixelSize() const;
  // The view's size in pixels (headless: a 1024 x 768 view).
  void setViewPixels(int width, int height);
  // Text layout (YqDbTextLayout.h): a single-line text (attributes and
  // their definitions too) as an equivalent MTEXT the caller deletes (null
  // when none can be made), and the WCS upper left corner of the plain-text
  // characters [start, start + length) of an MTEXT as it is drawn.
  YqDbMText* textToMText(const YqDbText& text) const;
  bool characterPosition(const YqDbMText& mtext, int start, int length, YqGePoint3d& at) const;

 private:
  std::vector<CYqRxPaletteSet*> m_paletteSets;
  std::map<YqString, bool> m_bools;
  bool m_viewActive = false;
  unsigned m_background = 0x212830;
  int m_viewWidth = 1024;
  int m_viewHeight = 768;
};
