// Reads any input as a DXF file and checks the tag layer's promises:
// - no crash, leak or undefined behaviour on any input;
// - every tag the reader returns is written back byte for byte;
// - every number the reader accepted parses with the typed accessors;
// - every string decodes or is reported, and decode(encode(s)) == s;
// - a drawing the reader accepts is written back unchanged byte for byte;
// - the extents of every entity of its model space are computed without a
//   crash or a runaway, however its blocks nest or its arrays repeat.
// A broken promise aborts (__builtin_trap), which libFuzzer reports.
#include "DxfGroupCodeType.h"
#include "DxfReader.h"
#include "DxfWriter.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqGeExtents3d.h"
#include "DxfTagReader.h"
#include "DxfTagWriter.h"
#include "DxfTextCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace yqdxf;

void check(bool promise) {
  if (!promise) __builtin_trap();
}

void readAndWriteBack(std::string_view input) {
  DxfTagReader reader(input);
  std::string out;
  DxfTagWriter writer(out, DxfTagWriter::optionsLike(reader));
  writer.writeRaw(reader.preamble());
  DxfTag tag, peeked;
  while (reader.peek(peeked) && reader.next(tag)) {
    check(peeked.offset == tag.offset && peeked.value == tag.value);
    const DxfValueType type = dxfValueType(tag.code);
    double d;
    int64_t i;
    if (type == DxfValueType::Double) check(toDouble(tag, reader.format(), d));
    if (isIntegerType(type)) check(toInt(tag, reader.format(), i));
    check(writer.writeTag(tag));
  }
  check(out == input.substr(0, reader.position()));
  if (reader.failed()) check(!reader.error().describe().empty());
}

void decodeStrings(std::string_view input) {
  DxfError error;
  const bool ok = scanAll(input, &error, [](const DxfTag&, const YqString& text,
                                            const DxfTextCodec& codec) {
    YqString back;
    std::string message;
    check(codec.decode(codec.encode(text), back, &message));
    check(back == text);
  });
  if (!ok) check(!error.describe().empty());
}

void loadAndSave(std::string_view input) {
  DxfError error;
  std::unique_ptr<YqDbDatabase> db = readDxfBuffer(std::string(input), &error);
  if (!db) {
    check(!error.describe().empty());
    return;
  }
  std::string out, message;
  check(writeDxfBuffer(*db, out, &message) == Yqx::eOk);
  check(out == input);
  YqDbObjectPointer<YqDbBlockTableRecord> model(db->modelSpaceId(), YqDb::kForRead);
  if (!model) return;
  for (YqDbObjectId id : model->entityIds()) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    YqGeExtents3d ext;
    if (ent) ent->getGeomExtents(ext);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  readAndWriteBack(input);
  decodeStrings(input);
  loadAndSave(input);
  return 0;
}
