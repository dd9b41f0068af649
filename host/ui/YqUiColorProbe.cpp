#include "YqUiColorProbe.h"

bool YqUiColorProbe::probe(YqGiDrawable* drawable, uint32_t& rgb) {
  m_seen = false;
  draw(drawable);
  if (m_seen) rgb = m_rgb;
  return m_seen;
}
