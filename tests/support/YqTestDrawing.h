#pragma once
// The one builder of the drawings that tests make in memory, through the
// database API: layers, linetypes, blocks, layouts, entities, block
// references, texts and attributes.
//
// The functions build into any database (a default drawing, or one read
// from a fixture). YqTestDrawing holds a new default drawing (model space,
// paper space "Layout1", layer "0") and files the entities it adds under
// short labels, so that a test can say which entities it expects.
//
// Every call leaves what it made closed and returns its id. A step that
// fails fails the running test (non-fatally) and gives a null id; an object
// handed in that could not be added is deleted.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "YqDbDatabase.h"
#include "YqDbObjectId.h"
#include "YqGePoint3d.h"
#include "YqGeScale3d.h"
#include "YqString.h"

class YqDbAttribute;
class YqDbEntity;

namespace yqtest {

struct LayerState {
  bool off = false;
  bool frozen = false;
  bool locked = false;
};

YqDbObjectId addLayer(YqDbDatabase& db, YqStringView name, LayerState state = {});
YqDbObjectId addLinetype(YqDbDatabase& db, YqStringView name);
// A block definition (no layout) with its base point at origin; flags as
// DXF group 70 (4: an external reference).
YqDbObjectId addBlock(YqDbDatabase& db, YqStringView name, const YqGePoint3d& origin = {},
                      int flags = 0);
// A paper-space layout with that tab order and its own block
// "*Paper_Space<tabOrder>"; returns the block.
YqDbObjectId addLayout(YqDbDatabase& db, YqStringView name, int tabOrder);

// Appends ent to the block (a space or a definition), on the layer unless
// it is null or empty.
YqDbObjectId append(YqDbObjectId block, YqDbEntity* ent, YqDbObjectId layer = YqDbObjectId());
YqDbObjectId append(YqDbObjectId block, YqDbEntity* ent, YqStringView layerName);
// A TEXT holding text at `at`.
YqDbObjectId addText(YqDbObjectId block, YqStringView text, YqDbObjectId layer = YqDbObjectId(),
                     const YqGePoint3d& at = {});
// A reference of blockDef in the block `into`.
YqDbObjectId addInsert(YqDbObjectId into, YqDbObjectId blockDef, const YqGePoint3d& at = {},
                       double rotation = 0.0, const YqGeScale3d& scale = YqGeScale3d(1.0),
                       YqDbObjectId layer = YqDbObjectId());
// Appends attr to the block reference ref.
YqDbObjectId appendAttribute(YqDbObjectId ref, YqDbAttribute* attr);
// An attribute tag = text at the position of the block reference ref.
YqDbObjectId addAttribute(YqDbObjectId ref, YqStringView tag, YqStringView text,
                          bool invisible = false);
// Erases (or brings back) an object.
void erase(YqDbObjectId id, bool erasing = true);

class YqTestDrawing {
 public:
  YqTestDrawing();
  ~YqTestDrawing();

  // The drawing, also after release() while its new owner keeps it.
  YqDbDatabase& db() const { return *m_db; }
  YqDbObjectId model() const;
  // The paper space of "Layout1", as it was when the drawing was made.
  YqDbObjectId paper() const { return m_paper; }

  YqDbObjectId addLayer(YqStringView name) { return yqtest::addLayer(*m_db, name); }
  YqDbObjectId addLinetype(YqStringView name) { return yqtest::addLinetype(*m_db, name); }
  YqDbObjectId addBlock(YqStringView name, const YqGePoint3d& origin = {}) {
    return yqtest::addBlock(*m_db, name, origin);
  }
  YqDbObjectId addLayout(YqStringView name, int tabOrder) {
    return yqtest::addLayout(*m_db, name, tabOrder);
  }

  // Appends ent to block, on the named layer unless empty, and files it
  // under label.
  YqDbObjectId add(const std::string& label, YqDbEntity* ent, YqDbObjectId block,
                   YqStringView layer = {});
  // Appends attr to the block reference ref and files it under label.
  YqDbObjectId addAttribute(const std::string& label, YqDbObjectId ref, YqDbAttribute* attr);
  void erase(YqDbObjectId id) { yqtest::erase(id); }

  YqDbObjectId id(const std::string& label) const;
  // "#HEX": the label's handle as a script names it.
  std::string handle(const std::string& label) const;
  // Labels of ids, blank-separated, in the given order ("?" for unknown ids).
  std::string labels(const std::vector<YqDbObjectId>& ids) const;
  // Every label, in the order they were filed.
  const std::vector<std::string>& allLabels() const { return m_order; }
  // The first label whose entity cannot be opened for write now (something
  // left it open), or "" when every one can.
  std::string firstStillOpen() const;

 protected:
  // Hands the drawing over (to a document, say). REQUIRES: not released yet.
  std::unique_ptr<YqDbDatabase> release();

 private:
  YqDbObjectId file(const std::string& label, YqDbObjectId id);

  std::unique_ptr<YqDbDatabase> m_owned;  // until release()
  YqDbDatabase* m_db;
  YqDbObjectId m_paper;
  std::map<std::string, YqDbObjectId> m_ids;
  std::vector<std::string> m_order;
};

}  // namespace yqtest
