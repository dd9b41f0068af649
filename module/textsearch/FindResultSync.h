#pragma once
// FindResultSync: the row operations that keep a document's table current
// while its drawing is edited, for the synchronisation reactor. Each call
// re-visits the touched object with the text sources and writes the
// difference; nothing is shown, failures leave the rows as they were and
// answer false.
//
//  - entityAppended: an entity now lies directly in a layout (appended or
//    unerased): its rows are written, unless it has rows already. False
//    for an erased entity or one that lies in no layout.
//  - entityModified (an erased entity: as objectErased):
//      * an entity directly in a layout (a text, a block reference with
//        everything inside it, a multileader, ...): all rows made by
//        visiting it are replaced by a new visit;
//      * a block reference or multileader inside a block definition: each
//        outermost container that holds it (found through the rows) is
//        re-indexed as above;
//      * any other entity (inside a block definition, an attribute): it is
//        visited again in each container path its rows were reached
//        through (layout, containers, transform), and all its rows are
//        replaced by the new ones. An entity that has no rows yet is not
//        found. With many rows (a text in a block of many references)
//        whose paths each still hold one row per text of a new visit, the
//        rows stay where they are and take that visit's texts instead: the
//        same rows, without visiting every path again.
//  - objectErased: the rows of the object and of everything reached
//    through it go.
//  - layerModified: hidden mark 4 of the rows on the layer follows the
//    layer (off or frozen), the other marks stay; every outermost container
//    that shows something on the layer (itself, an attribute, an entity or
//    reference inside) is re-indexed, as its texts take its marks.
//  - dimStyleModified: every dimension with rows that uses the style is
//    re-visited as by entityModified (its text follows the style's
//    variables, and a block text no longer current gives way).
//
// While the table is being indexed, an entity whose rows are written here
// is left out by the indexer (FindResultManager::noteWrittenDuringIndex).
// REQUIRES: called on the drawing's main thread from the database's
// notifications (the database's exclusive lock is held, so no indexer
// batch runs meanwhile); the entity may be open (for read or write) by the
// caller.
#include <cstdint>
#include <vector>

#include "YqString.h"

class FindResultManager;
class YqDbEntity;
class YqDbDimStyleTableRecord;
class YqDbLayerTableRecord;
class YqDbObject;
class YqDbObjectId;

class FindResultSync {
 public:
  // Uses the manager's store and indexer settings (model name, constraint
  // query), so rows match those of the indexer.
  explicit FindResultSync(FindResultManager& manager);

  bool entityAppended(const YqString& table, const YqDbEntity& ent);
  bool entityModified(const YqString& table, const YqDbEntity& ent);
  // entityModified for each of ids (entities edited in a batch): those
  // directly in a layout are visited and their rows written together, the
  // others one by one. An id that no longer opens is left.
  bool entitiesModified(const YqString& table, const std::vector<YqDbObjectId>& ids);
  bool objectErased(const YqString& table, YqDbObjectId id);
  bool layerModified(const YqString& table, const YqDbLayerTableRecord& layer);
  bool dimStyleModified(const YqString& table, const YqDbDimStyleTableRecord& style);

  // Objects whose changes can change rows: block references, multileaders,
  // attributes, single-line and multi-line texts, attribute definitions,
  // dimensions, architecture entities. False for null.
  static bool isTextBearing(const YqDbObject* obj);

 private:
  bool reindexTopLevel(const YqString& table, const YqDbEntity& ent, const YqString& layoutName);
  // entityModified of an entity inside block definitions reached through
  // many references: its rows keep their places and take the texts of one
  // visit (a visit in another context differs only in the context's
  // fields), their marks set where their containers' marks and its own
  // now differ. False, with nothing written, when its texts no longer
  // line up with its rows (a text gone or added): the caller visits every
  // path instead.
  bool retextInPlace(const YqString& table, const YqDbEntity& ent);
  // The layout name of the block that directly holds ent; empty when that
  // block is no layout.
  YqString layoutOf(const YqDbEntity& ent) const;

  FindResultManager& m_manager;
};
