#pragma once
// Writes objects that were not read from the file (new ones) in full:
//
//   0 <type>  5 <handle>  [102 {ACAD_REACTORS 330.. 102 }]
//   [102 {ACAD_XDICTIONARY 360 102 }]  330 <owner>
//   100 <subclass> <fields of the subclass> ...   (fields at their defaults
//                                                  are left out)
//   <extended data>
//
// R12 files get no subclass markers, owner or application groups, and a
// handle only when the file has handles. An object of a module's class
// (no attribute table) writes its entity part through the common entity
// fields and the rest through dxfOutFields; when dxfOutFields writes nothing
// the object is not written at all.
#include "YqDbObjectId.h"

#include <string_view>

class YqDbObject;

namespace yqdxf {

class DxfTypeMap;
class DxfWriteContext;

class DxfObjectEmitter {
 public:
  DxfObjectEmitter(DxfWriteContext& ctx, bool withHandles) : m_ctx(ctx), m_handles(withHandles) {}

  // False when nothing was written (an object that files nothing, or one no
  // table or class knows).
  bool emit(const YqDbObject& obj, bool paperSpace);
  // The table used for obj (null for a module's class).
  static const DxfTypeMap* mapFor(const YqDbObject& obj);

  // Records without objects of their own.
  void emitBlockBegin(const YqDbObject& blockRecord, uint64_t handle);
  void emitBlockEnd(const YqDbObject& blockRecord, uint64_t handle, bool paperSpace);
  void emitSeqEnd(const YqDbObject& owner, uint64_t handle);

 private:
  void head(std::string_view type, const YqDbObject& obj, YqDbObjectId owner, int handleCode);
  bool emitCustom(const YqDbObject& obj, bool paperSpace);

  DxfWriteContext& m_ctx;
  bool m_handles;
};

}  // namespace yqdxf
