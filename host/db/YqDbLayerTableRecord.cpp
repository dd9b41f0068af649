/*
 * Setters for a layer's display settings: on/off, frozen, locked, colour, linetype, line weight,
 * plotting and transparency. The setters shown in full refuse with eNotOpenForWrite unless the
 * record is open for write. A rejected value leaves the stored one unchanged. Frozen and locked
 * are handed to setFlagBits instead.
 */
#include "YqDbLayerTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbLayerTableRecord, YqDbSymbolTableRecord, "LAYER")

YqDbLayerTableRecord::YqDbLayerTableRecord() = default;
YqDbLayerTableRecord::~YqDbLayerTableRecord() = default;

Yqx::ErrorStatus YqDbLayerTableRecord::setIsOff(bool off) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_off = off;
  return Yqx::eOk;
}

// Off is a field of its own, but frozen and locked are handed to setFlagBits with masks 1 and 4.
Yqx::ErrorStatus YqDbLayerTableRecord::setIsFrozen(bool frozen) { return setFlagBits(1, frozen); }

Yqx::ErrorStatus YqDbLayerTableRecord::setIsLocked(bool locked) { return setFlagBits(4, locked); }

Yqx::ErrorStatus YqDbLayerTableRecord::setColor(const YqCmColor& color) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // A layer has a real colour: ByLayer and ByBlock mean nothing here.
  if (color.isByLayer() || color.isByBlock()) return Yqx::eInvalidInput;
  m_color = color;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLayerTableRecord::setLinetypeObjectId(YqDbObjectId linetype) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_linetypeId = linetype;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLayerTableRecord::setLineWeight(int weight) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Accepts kLnWtByLwDefault through 211 inclusive; a value outside that range is refused and the
  // stored weight stays.
  if (weight < YqDb::kLnWtByLwDefault || weight > 211) return Yqx::eOutOfRange;
  m_lineWeight = static_cast<int16_t>(weight);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLayerTableRecord::setIsPlottable(bool plottable) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_plottable = plottable;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLayerTableRecord::setTransparency(const YqCmTransparency& t) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_transparency = t;
  return Yqx::eOk;
}
