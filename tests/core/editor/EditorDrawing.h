#pragma once
// A drawing for the editor tests, built with the default drawing and the
// database API, whose entities are known by short labels. open() makes it
// the current document; the editor then owns the database.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "YqDbDatabase.h"
#include "YqGePoint3d.h"

class YqApDocument;
class YqDbAttribute;
class YqDbEntity;

class EditorDrawing {
 public:
  EditorDrawing();
  ~EditorDrawing();

  YqDbDatabase& db() { return *m_db; }
  YqDbObjectId model() const { return m_db->modelSpaceId(); }
  // The paper space of "Layout1" (until another layout is made current).
  YqDbObjectId paper() const { return m_paper; }

  YqDbObjectId addLayer(std::u16string_view name);
  // A block definition (no layout) with its origin at origin.
  YqDbObjectId addBlock(std::u16string_view name, const YqGePoint3d& origin = {});
  // A paper-space layout with its own block; returns the block.
  YqDbObjectId addLayout(std::u16string_view name, int tabOrder);
  // A model-space viewport numbered number on the paper-space block.
  YqDbObjectId addViewport(const std::string& label, YqDbObjectId paperBlock, int number);

  // Appends ent (ownership passes) to block, on layer unless empty, closes
  // it and files it under label.
  YqDbObjectId add(const std::string& label, YqDbEntity* ent, YqDbObjectId block,
                   std::u16string_view layer = {});
  YqDbObjectId addAttribute(const std::string& label, YqDbObjectId ref, YqDbAttribute* attr);

  YqDbObjectId id(const std::string& label) const;
  // "#HEX": the label's handle as a script names it.
  std::string handle(const std::string& label) const;
  // Labels of ids, blank-separated, in the given order ("?" for unknown ids).
  std::string labels(const std::vector<YqDbObjectId>& ids) const;

  // Makes the drawing an open document named fileName and the current one.
  // REQUIRES: not opened before.
  YqApDocument* open(const YqString& fileName = u"/drawings/editor test.dxf");

 private:
  std::unique_ptr<YqDbDatabase> m_owned;  // until open()
  YqDbDatabase* m_db;
  YqDbObjectId m_paper;
  std::map<std::string, YqDbObjectId> m_ids;
};
