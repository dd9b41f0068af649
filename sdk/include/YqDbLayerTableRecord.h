/*
 * Holds one layer's settings: colour, linetype id, transparency, line weight, and the off and
 * plottable switches, each kept in its own member. Frozen and locked have no members; they are
 * read as masks on the inherited flags(), so they travel with the symbol-table record's flag word.
 */
#pragma once
// YqDbLayerTableRecord: a layer. Frozen and locked are bits 1 and 4 of the
// record's flags (DXF 70); "off" is kept apart (DXF writes it as a negative
// colour number).
#include "YqCmColor.h"
#include "YqDbSymbolTableRecord.h"

class YqDbLayerTableRecord : public YqDbSymbolTableRecord {
  YQRX_DECLARE_MEMBERS(YqDbLayerTableRecord)
 public:
  YqDbLayerTableRecord();
  ~YqDbLayerTableRecord() override;

  bool isOff() const { return m_off; }
  Yqx::ErrorStatus setIsOff(bool off);
  bool isFrozen() const { return flags() & 1; }
  Yqx::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const { return flags() & 4; }
  Yqx::ErrorStatus setIsLocked(bool locked);

  YqCmColor color() const { return m_color; }
  Yqx::ErrorStatus setColor(const YqCmColor& color);
  YqDbObjectId linetypeObjectId() const { return m_linetypeId; }
  Yqx::ErrorStatus setLinetypeObjectId(YqDbObjectId linetype);
  // m_lineWeight is an int16_t, so the int returned here is a widened 16-bit value.
  int lineWeight() const { return m_lineWeight; }  // YqDb::LineWeight or 1/100 mm
  Yqx::ErrorStatus setLineWeight(int weight);
  bool isPlottable() const { return m_plottable; }
  Yqx::ErrorStatus setIsPlottable(bool plottable);
  YqCmTransparency transparency() const { return m_transparency; }
  Yqx::ErrorStatus setTransparency(const YqCmTransparency& t);

  // The defaulted protected copy constructor copies every member listed below along with the base
  // part.
  YqDbLayerTableRecord* clone() const override { return new YqDbLayerTableRecord(*this); }

 protected:
  YqDbLayerTableRecord(const YqDbLayerTableRecord&) = default;
  YqDbLayerTableRecord& operator=(const YqDbLayerTableRecord&) = default;

 private:
  // A new layer draws in colour index 7 until setColor replaces it.
  YqCmColor m_color = YqCmColor::byAci(7);
  YqDbObjectId m_linetypeId;
  YqCmTransparency m_transparency;
  int16_t m_lineWeight = YqDb::kLnWtByLwDefault;
  // A new layer starts on and plottable.
  bool m_off = false;
  bool m_plottable = true;
};
