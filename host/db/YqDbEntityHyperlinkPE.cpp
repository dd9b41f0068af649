// Hyperlinks as "PE_URL" extended data; the layout is in the header.
#include "YqDbEntityHyperlinkPE.h"

#include "YqDbDatabase.h"
#include "YqDbObject.h"
#include "YqDbRegAppTable.h"
#include "YqDbRegAppTableRecord.h"
#include "YqDbStub.h"

namespace {
// Extended-data group codes of the chain. parse reads flags from either integer width, but
// setHyperlinkCollection writes only kLong.
constexpr short kString = 1000;
constexpr short kApp = 1001;
constexpr short kControl = 1002;
constexpr short kShort = 1070;
constexpr short kLong = 1071;

// Rebuilds the links from the chain, skipping its first buffer. A string at depth 0 starts a link
// with flags 1. At depth 1 the first string is the description and the second the sub-location. At
// depth 2 an integer sets flags and a string sets the sub-location. For example, "a", {, "d", {,
// 3, }, } gives address a, description d and flags 3.
std::vector<YqDbHyperlink> parse(const YqDbObject* obj) {
  std::vector<YqDbHyperlink> links;
  if (!obj) return links;
  // An object without "PE_URL" data yields an empty list.
  YqResBufPtr chain(obj->xData(YqDbEntityHyperlinkPE::kAppName));
  if (!chain) return links;
  int depth = 0;
  int stringsAtDepth1 = 0;  // description, then sub-location
  for (const YqResBuf* rb = chain->rbnext; rb; rb = rb->rbnext) {
    if (rb->restype == kControl) {
      const YqString& s = rb->asString();
      // An opening brace counts only after a link exists and below depth 2, so links.back() is
      // never reached on an empty list. Closing braces never take the depth below 0.
      if (s == u"{" && !links.empty() && depth < 2) ++depth;
      else if (s == u"}" && depth > 0) --depth;
      continue;
    }
    if (depth == 0 && rb->restype == kString) {
      links.push_back(YqDbHyperlink{rb->asString(), {}, {}, 1});
      stringsAtDepth1 = 0;
    } else if (depth == 1 && rb->restype == kString) {
      if (stringsAtDepth1 == 0) links.back().description = rb->asString();
      else if (stringsAtDepth1 == 1) links.back().subLocation = rb->asString();
      ++stringsAtDepth1;
    } else if (depth == 2 && (rb->restype == kLong || rb->restype == kShort)) {
      links.back().flags = static_cast<int>(rb->asInt());
    } else if (depth == 2 && rb->restype == kString) {
      links.back().subLocation = rb->asString();
    }
  }
  return links;
}

// tail points at the next rbnext slot to fill. Each call links the new buffer there and moves tail
// onward, so buffers chain in call order from head.
YqResBuf* append(YqResBuf**& tail, short code, YqResBuf::Value v) {
  YqResBuf* rb = yqutNewRb(code);
  rb->value = std::move(v);
  *tail = rb;
  tail = &rb->rbnext;
  return rb;
}

// Registers "PE_URL" in the application table of obj's database.
Yqx::ErrorStatus registerApplication(YqDbObject* obj) {
  YqDbDatabase* db = obj->database();
  // An object outside a database needs no registration and succeeds.
  if (!db) return Yqx::eOk;
  YqDbObjectId tableId = db->regAppTableId();
  YqDbStub* ts = tableId.stub();
  auto* table = ts ? YqDbRegAppTable::cast(ts->object) : nullptr;
  if (!table) return Yqx::eNoDatabase;
  // An application already registered needs nothing more.
  if (table->has(YqDbEntityHyperlinkPE::kAppName)) return Yqx::eOk;
  bool opened = false;
  // The table is opened for write only when needed, and only a table opened here is closed at the
  // end.
  if (!table->isWriteEnabled()) {
    YqDbRegAppTable* t = nullptr;
    Yqx::ErrorStatus es = yqdbOpenObject(t, tableId, YqDb::kForWrite);
    if (es != Yqx::eOk) return es;
    opened = true;
  }
  auto* rec = new YqDbRegAppTableRecord;
  rec->setName(YqDbEntityHyperlinkPE::kAppName);
  YqDbObjectId recId;
  // On success the record is closed after being added. On failure nothing took it, so it is
  // deleted.
  Yqx::ErrorStatus es = table->add(recId, rec);
  if (es == Yqx::eOk) rec->close();
  else delete rec;
  if (opened) table->close();
  return es;
}
}  // namespace

// Parses the whole chain on every call.
int YqDbEntityHyperlinkPE::count(const YqDbObject* obj) {
  return static_cast<int>(parse(obj).size());
}

Yqx::ErrorStatus YqDbEntityHyperlinkPE::getAt(const YqDbObject* obj, int index, YqString& address,
                                              YqString& description, YqString& subLocation) {
  if (!obj) return Yqx::eNullObjectPointer;
  std::vector<YqDbHyperlink> links = parse(obj);
  // The index must lie in 0 to count-1, else eInvalidIndex.
  if (index < 0 || index >= static_cast<int>(links.size())) return Yqx::eInvalidIndex;
  const YqDbHyperlink& h = links[static_cast<size_t>(index)];
  address = h.name;
  description = h.description;
  subLocation = h.subLocation;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEntityHyperlinkPE::getHyperlinkCollection(const YqDbObject* obj,
                                                               std::vector<YqDbHyperlink>& links) {
  if (!obj) return Yqx::eNullObjectPointer;
  links = parse(obj);
  return Yqx::eOk;
}

// Rewrites the whole chain: the application name, then for each link its address, braces,
// description, its sub-location only when non-empty, and its flags. An empty list leaves a chain
// of the application name alone, and registration is only done when links exist.
Yqx::ErrorStatus YqDbEntityHyperlinkPE::setHyperlinkCollection(YqDbObject* obj,
                                                               const std::vector<YqDbHyperlink>& links) {
  if (!obj) return Yqx::eNullObjectPointer;
  if (!obj->isWriteEnabled()) return Yqx::eNotOpenForWrite;
  YqResBuf* head = nullptr;
  YqResBuf** tail = &head;
  append(tail, kApp, YqString(kAppName));
  for (const YqDbHyperlink& h : links) {
    append(tail, kString, h.name);
    append(tail, kControl, YqString(u"{"));
    append(tail, kString, h.description);
    if (!h.subLocation.empty()) append(tail, kString, h.subLocation);
    append(tail, kControl, YqString(u"{"));
    append(tail, kLong, static_cast<int64_t>(h.flags));
    append(tail, kControl, YqString(u"}"));
    append(tail, kControl, YqString(u"}"));
  }
  YqResBufPtr chain(head);
  if (!links.empty()) {
    Yqx::ErrorStatus es = registerApplication(obj);
    if (es != Yqx::eOk) return es;
  }
  // The application alone removes its data.
  return obj->setXData(chain.get());
}

// Appends after the existing links with flags 1 and rewrites them all.
Yqx::ErrorStatus YqDbEntityHyperlinkPE::add(YqDbObject* obj, YqStringView address,
                                            YqStringView description, YqStringView subLocation) {
  if (!obj) return Yqx::eNullObjectPointer;
  if (address.empty()) return Yqx::eInvalidInput;
  std::vector<YqDbHyperlink> links = parse(obj);
  links.push_back({YqString(address), YqString(description), YqString(subLocation), 1});
  return setHyperlinkCollection(obj, links);
}

// Only the address, description and sub-location are replaced; the link's existing flags are kept.
Yqx::ErrorStatus YqDbEntityHyperlinkPE::set(YqDbObject* obj, int index, YqStringView address,
                                            YqStringView description, YqStringView subLocation) {
  if (!obj) return Yqx::eNullObjectPointer;
  if (address.empty()) return Yqx::eInvalidInput;
  std::vector<YqDbHyperlink> links = parse(obj);
  if (index < 0 || index >= static_cast<int>(links.size())) return Yqx::eInvalidIndex;
  YqDbHyperlink& h = links[static_cast<size_t>(index)];
  h.name = YqString(address);
  h.description = YqString(description);
  h.subLocation = YqString(subLocation);
  return setHyperlinkCollection(obj, links);
}

// Removing the last link writes the chain that carries the application name alone.
Yqx::ErrorStatus YqDbEntityHyperlinkPE::remove(YqDbObject* obj, int index) {
  if (!obj) return Yqx::eNullObjectPointer;
  std::vector<YqDbHyperlink> links = parse(obj);
  if (index < 0 || index >= static_cast<int>(links.size())) return Yqx::eInvalidIndex;
  links.erase(links.begin() + index);
  return setHyperlinkCollection(obj, links);
}
