#pragma once
// Services for attribute tables while a drawing is written: the tag writer
// of the output, the file's text encoding, value formatting in the file's
// style, and names and handles of referenced objects.
#include "DxfTag.h"
#include "DxfTypeMap.h"
#include "YqDbObjectId.h"
#include "YqString.h"

#include <string>
#include <string_view>
#include <vector>

class YqDbDatabase;
class YqGePoint3d;
class YqRxClass;

namespace yqdxf {

class DxfTagWriter;
class DxfTextCodec;

class DxfWriteContext {
 public:
  DxfWriteContext(DxfTagWriter& writer, const DxfTextCodec& codec, YqDbDatabase& db, int version,
                  std::string codeStyle, std::vector<std::string>* warnings);

  DxfTagWriter& writer() const { return m_w; }
  const DxfTextCodec& codec() const { return m_codec; }
  YqDbDatabase& db() const { return m_db; }
  // $ACADVER as a number (1009 .. 1032).
  int version() const { return m_version; }
  bool r12() const { return m_version > 0 && m_version < 1012; }
  DxfFormat format() const;
  // A sample ASCII group-code line of the file, so new tags look like old ones.
  std::string_view codeStyle() const { return m_codeStyle; }

  // Writing new tags in the file's style.
  void text(int code, YqStringView value);
  void raw(int code, std::string_view valueText);  // already in the file's encoding
  void real(int code, double value);
  void integer(int code, int64_t value);
  void point(int code, const YqGePoint3d& p, bool is2d = false);
  void handle(int code, YqDbObjectId id);  // "0" for null
  // The record name of a symbol table record (empty for null).
  YqString nameOf(YqDbObjectId record) const;

  // Values of tags read back from the file (the writer compares them with
  // the objects). False for a malformed value.
  bool decode(const DxfTag& tag, YqString& out) const;
  bool real(const DxfTag& tag, double& out) const;
  bool integer(const DxfTag& tag, int64_t& out) const;
  uint64_t handle(const DxfTag& tag) const;

  void warn(std::string message);
  // Records written with a handle (5, 105) raise *sink to their handle.
  void setHandleSink(uint64_t* sink) { m_handleSink = sink; }
  // Classes of module objects written (they need CLASS entries).
  void setClassSink(std::vector<const YqRxClass*>* sink) { m_classSink = sink; }
  void noteClassWritten(const YqRxClass* cls);

 private:
  DxfTagWriter& m_w;
  const DxfTextCodec& m_codec;
  YqDbDatabase& m_db;
  int m_version;
  std::string m_codeStyle;
  std::vector<std::string>* m_warnings;
  uint64_t* m_handleSink = nullptr;
  std::vector<const YqRxClass*>* m_classSink = nullptr;
};

}  // namespace yqdxf
