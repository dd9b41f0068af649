#pragma once
// Helpers of the selection tests: a drawing whose entities are known by
// short labels, and result-buffer lists written inline.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "YqDbDatabase.h"
#include "YqResBuf.h"

class YqDbEntity;
class YqDbAttribute;

// One item of a result-buffer list: a group code and its value.
struct RbItem {
  short code;
  YqResBuf::Value value;
};
// (0 . "LINE") is {0, u"LINE"}; (62 . 1) is {62, int64_t(1)}.
YqResBufPtr rbList(std::initializer_list<RbItem> items);

class SelectionTestDrawing {
 public:
  SelectionTestDrawing();

  YqDbDatabase& db() { return *m_db; }
  YqDbObjectId model() const { return m_db->modelSpaceId(); }
  YqDbObjectId paper() const { return m_db->paperSpaceId(); }  // "Layout1"

  YqDbObjectId addLayer(std::u16string_view name);
  YqDbObjectId addLinetype(std::u16string_view name);
  // A block definition (no layout), closed.
  YqDbObjectId addBlock(std::u16string_view name);
  // A new paper-space layout with its own block; returns the block.
  YqDbObjectId addLayout(std::u16string_view name, int tabOrder);

  // Appends ent (ownership passes) to block on that layer (unless empty),
  // closes it and files it under label.
  YqDbObjectId add(const std::string& label, YqDbEntity* ent, YqDbObjectId block,
                   std::u16string_view layer = {});
  // Appends attr to the block reference ref and files it under label.
  YqDbObjectId addAttribute(const std::string& label, YqDbObjectId ref, YqDbAttribute* attr);
  void erase(YqDbObjectId id);

  YqDbObjectId id(const std::string& label) const;
  // Labels of ids, space-separated, in the given order ("?" for unknown ids).
  std::string labels(const std::vector<YqDbObjectId>& ids) const;
  // Every label, in the order they were added.
  const std::vector<std::string>& allLabels() const { return m_order; }

  // Whether every filed entity can be opened for write now (nothing left
  // open for read); the failing label otherwise.
  std::string firstStillOpen() const;

 private:
  std::unique_ptr<YqDbDatabase> m_db;
  std::map<std::string, YqDbObjectId> m_ids;
  std::vector<std::string> m_order;
};
