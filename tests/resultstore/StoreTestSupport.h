#pragma once
// Test helpers for the result store: drawings built through the database
// API, table names, and row comparison.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "TextHit.h"
#include "YqDbDatabase.h"
#include "YqGePoint3d.h"

class YqDbEntity;
class FindResultDb;

// A default drawing (model space "Model", paper space "Layout1") with
// shortcuts that add closed objects, in the words of these tests; the
// generic ones go to the tests' builder (YqTestDrawing.h).
struct TestDrawing {
  std::unique_ptr<YqDbDatabase> db = std::make_unique<YqDbDatabase>();

  YqDbObjectId ms() const { return db->modelSpaceId(); }
  YqDbObjectId ps() const { return db->paperSpaceId(); }

  YqDbObjectId addLayer(YqStringView name, bool off = false, bool frozen = false, bool locked = false);
  // A block definition (flags: 4 for an external reference).
  YqDbObjectId addBlock(YqStringView name, const YqGePoint3d& origin = {}, int flags = 0);
  // Appends ent (owned from now on) to a block and closes it.
  YqDbObjectId add(YqDbObjectId block, YqDbEntity* ent, YqDbObjectId layer = YqDbObjectId());
  YqDbObjectId addText(YqDbObjectId block, YqStringView text, YqDbObjectId layer = YqDbObjectId(),
                       const YqGePoint3d& at = {});
  YqDbObjectId addMText(YqDbObjectId block, YqStringView contents, YqDbObjectId layer = YqDbObjectId());
  YqDbObjectId addRef(YqDbObjectId space, YqDbObjectId block, const YqGePoint3d& at = {},
                      double rotation = 0.0, double scale = 1.0, YqDbObjectId layer = YqDbObjectId());
  // Appends an attribute to a reference.
  YqDbObjectId addAttribute(YqDbObjectId ref, YqStringView tag, YqStringView text, bool invisible = false);
  void addHyperlink(YqDbObjectId id, YqStringView address, YqStringView description = {});
  void setText(YqDbObjectId id, YqStringView text);
  void setLayerState(YqDbObjectId layer, bool off, bool frozen);
  void erase(YqDbObjectId id, bool erasing = true);
};

// A hit's text in test messages (UTF-8).
void PrintTo(const SharedText& text, std::ostream* os);

// Resource texts in Chinese (the built-in texts), whatever the locale.
void useChineseTexts();

// A valid table name, different for every n.
YqString testTable(int n = 0);

// One line per row with every field but the row number, sorted: two stores
// hold the same rows exactly when their lines are equal.
std::vector<std::string> rowLines(const std::vector<TextHit>& rows);
std::vector<std::string> tableLines(FindResultDb& store, const YqString& table);
std::string hitLine(const TextHit& h);
