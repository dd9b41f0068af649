#pragma once
// Selection sets in the classic C style. A set is named by a yqds_name;
// free every set yqedSSGet or yqedSSAdd made with yqedSSFree.
//
// yqedSSGet modes (pt1/pt2 by mode; filter may be null):
//   null or ""  interactive, prompt "Select objects: "
//   ":$"        interactive with prompts: pt1 is const YqString[2] (the prompt
//               for adding, the prompt for removing; an empty one keeps the
//               default)
//   "X"         every entity of model space and all layouts
//   "W", "C"    window / crossing: pt1, pt2 are const YqGePoint3d* corners
//   "WP", "CP"  window / crossing polygon: pt1 is a const YqResBuf* list of
//               YqRb3dPoint (or YqRbPoint) items
//   "I"         the pickfirst set
//   "P"         the previous selection
// W, C, WP and CP look at the current space, by the entities' exact
// extents. Interactive answers: a point or "#HANDLE" picks one entity; "W",
// "C", "WP", "CP", "ALL" and "P" start that mode; "R" switches to removing,
// "A" back to adding; Enter ends; "^C" cancels.
// Interactive selection takes the keywords of a pending yqedInitGet at each
// of its prompts, after its own answers: a keyword ends it with RTKWORD
// (yqedGetInput gives the global name) and no set.
// Results: RTNORM with a set of at least one entity; RTERROR when nothing
// was selected (no set is made); RTCAN when cancelled; RTREJ for a bad
// mode or filter (ERRNO 24).
//
// Threads: main thread only; sets are not shared between threads.
#include <cstdint>
#include <memory>
#include <vector>

#include "YqDbObjectId.h"
#include "YqEdResult.h"
#include "YqRxObject.h"

struct YqResBuf;

int yqedSSGet(const char16_t* mode, const void* pt1, const void* pt2, const YqResBuf* filter,
              yqds_name ss);
int yqedSSLength(const yqds_name ss, int32_t* length);
// The i-th entity of ss (0-based); RTERROR when out of range.
int yqedSSName(const yqds_name ss, int32_t i, yqds_name entity);
// ent null and ss null: a new empty set. ent given, ss null: a new set of
// ent. Both: adds ent to ss (result names ss).
int yqedSSAdd(const yqds_name ent, const yqds_name ss, yqds_name result);
int yqedSSDel(const yqds_name ent, const yqds_name ss);
int yqedSSFree(const yqds_name ss);
// The pickfirst set of the current document as a new set in pset (pset[0]
// is 0 when it is empty); gset (grips) receives the same.
int yqedSSGetFirst(yqds_name gset, yqds_name pset);
// Makes pset the pickfirst set (a null or zero pset clears it); the editor
// sends pickfirstModified.
int yqedSSSetFirst(const yqds_name pset, const yqds_name gset);

// The ids of a set (host and utility-library use).
std::vector<YqDbObjectId> yqedSSIds(const yqds_name ss);
// A new set holding ids.
int yqedSSFromIds(const std::vector<YqDbObjectId>& ids, yqds_name result);

// What a selection filter reactor may do with the entities just added.
class YqEdSelectionSetService {
 public:
  explicit YqEdSelectionSetService(size_t added) : m_keep(added, true) {}
  // Drops the index-th entity of the ones just added.
  void remove(size_t index) {
    if (index < m_keep.size()) m_keep[index] = false;
  }
  bool kept(size_t index) const { return index < m_keep.size() && m_keep[index]; }

 private:
  std::vector<bool> m_keep;
};

// Input-context reactors of a document.
class YqEdInputContextReactor : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqEdInputContextReactor)
 public:
  virtual void beginSSGet(const char16_t* mode) {}
  virtual void endSSGet(int result, const std::vector<YqDbObjectId>& selected) {}
};

// A selection filter: told of every batch of entities a selection adds
// (selectionSet: the set before; added: the new ones), and may drop some.
class YqEdSSGetFilter : public YqEdInputContextReactor {
  YQRX_DECLARE_MEMBERS(YqEdSSGetFilter)
 public:
  virtual void ssgetAddFilter(int ssgetFlags, YqEdSelectionSetService& service,
                              const std::vector<YqDbObjectId>& selectionSet,
                              const std::vector<YqDbObjectId>& added) {}
};

class YqApDocument;
// Registers filter on doc's input context (the current document when doc is
// null). Yqx::ErrorStatus: eOk, eDuplicateKey (already there), eKeyNotFound
// (removal of one that is not there), eNoDatabase (no document).
int addSSgetFilterInputContextReactor(YqApDocument* doc, YqEdSSGetFilter* filter);
int removeSSgetFilterInputContextReactor(YqApDocument* doc, YqEdSSGetFilter* filter);
