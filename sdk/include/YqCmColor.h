#pragma once
// Entity and layer colour: an ACI index (0 ByBlock, 1..255, 256 ByLayer) or a
// true colour (24-bit RGB, DXF group 420), optionally with a colour-book name.
#include <cstdint>

class YqCmColor {
 public:
  enum Method : uint8_t { kByLayer, kByBlock, kByAci, kByColor };
  YqCmColor() = default;
  static YqCmColor byAci(int index);
  static YqCmColor byRgb(uint8_t r, uint8_t g, uint8_t b);
  // A colour word: its high byte the method (0xC0 ByLayer, 0xC1 ByBlock,
  // 0xC2 a true colour 0xC2RRGGBB, 0xC3 an index in the low byte); any
  // other word, or an index out of 1..255, is ByLayer.
  static YqCmColor byColorWord(uint32_t word);

  Method colorMethod() const { return m_method; }
  // 256 ByLayer, 0 ByBlock, 1..255, or the nearest index of a true colour.
  int colorIndex() const;
  // 0 ByBlock, 256 ByLayer, 1..255 an index; other values change nothing.
  void setColorIndex(int index);
  // A true colour. colorIndex() then answers fallbackIndex when it is 1..255
  // (a file's group 62 beside its 420), else the nearest standard index.
  void setRGB(uint8_t r, uint8_t g, uint8_t b, int fallbackIndex = -1);
  // The RGB of a standard colour index 1..255 (7 as white); 0 for others.
  static uint32_t aciToRgb(int index);
  // The index 1..255 whose standard colour is nearest to rgb.
  static int nearestAci(uint32_t rgb);
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  bool hasTrueColor() const { return m_method == kByColor; }
  uint32_t rgb() const { return m_rgb; }  // 0xRRGGBB; meaningful for kByColor
  friend bool operator==(const YqCmColor&, const YqCmColor&) = default;

 private:
  Method m_method = kByLayer;
  uint8_t m_aci = 0;  // for kByAci, and the fallback index of a true colour
  uint32_t m_rgb = 0;
};

// Transparency as DXF group 440 stores it: 0x02000000 | alpha (0..255),
// 0 ByLayer, 0x01000000 ByBlock.
class YqCmTransparency {
 public:
  YqCmTransparency() = default;
  explicit YqCmTransparency(uint32_t raw) : m_raw(raw) {}
  static YqCmTransparency byAlphaPercent(double percentTransparent);
  bool isByLayer() const { return m_raw == 0; }
  bool isByBlock() const { return m_raw == 0x01000000u; }
  uint8_t alpha() const { return static_cast<uint8_t>(m_raw & 0xFF); }
  uint32_t raw() const { return m_raw; }
  friend bool operator==(const YqCmTransparency&, const YqCmTransparency&) = default;

 private:
  uint32_t m_raw = 0;
};
