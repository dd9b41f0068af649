/*
 * An object holding its own deep copy of a result-buffer chain, plus a merge style. Copy
 * construction, assignment, reading and writing of the chain all go through yqutDupRb, so a
 * caller's chain and m_data never share nodes.
 */
#include "YqDbXrecord.h"

YQRX_DEFINE_MEMBERS(YqDbXrecord, YqDbObject, "XRECORD")

YqDbXrecord::YqDbXrecord() = default;
YqDbXrecord::~YqDbXrecord() = default;

YqDbXrecord::YqDbXrecord(const YqDbXrecord& other)
    : YqDbObject(other), m_data(yqutDupRb(other.m_data.get())), m_mergeStyle(other.m_mergeStyle) {}

YqDbXrecord& YqDbXrecord::operator=(const YqDbXrecord& other) {
  if (this != &other) {
    YqDbObject::operator=(other);
    // The reset frees the old chain after a fresh copy is made. The self-check above keeps the
    // chain from being copied out of itself.
    m_data.reset(yqutDupRb(other.m_data.get()));
    m_mergeStyle = other.m_mergeStyle;
  }
  return *this;
}

Yqx::ErrorStatus YqDbXrecord::rbChain(YqResBuf*& chain) const {
  // The caller owns the returned copy and can free it with yqutRelRb; an empty record yields null.
  chain = yqutDupRb(m_data.get());
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbXrecord::setFromRbChain(const YqResBuf* chain) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_data.reset(yqutDupRb(chain));
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbXrecord::setMergeStyle(int style) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Only 0 to 7 are accepted, so the int16_t cast below never truncates.
  if (style < 0 || style > 7) return Yqx::eOutOfRange;
  m_mergeStyle = static_cast<int16_t>(style);
  return Yqx::eOk;
}
