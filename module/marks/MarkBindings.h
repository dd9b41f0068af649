#pragma once
// The bind reactors of the marks: one per bound mark, attached to the object
// the mark follows (a find mark's container when it has one, else its bound
// object; a statistics mark's object). They are kept here by mark, not in
// the mark, so the copies the undo log keeps of a mark never hold one.
//
// A reactor is deleted when its mark is erased or unbound, when the object
// it is attached to leaves memory (goodbye), or at detachAll (the module
// unloads).
//
// Threads: main thread only.
#include <memory>
#include <unordered_map>

#include "YqDbObjectId.h"
#include "YqErrorStatus.h"

class YqDbObjectReactor;

class MarkBindings {
 public:
  static MarkBindings& instance();

  bool isBound(YqDbObjectId mark) const { return m_bound.count(mark) > 0; }
  // Attaches reactor to host (opened for read, erased or not) for mark;
  // eAlreadyBound when the mark has a reactor, else the status of opening
  // host (the reactor is deleted when it is not eOk).
  Yqx::ErrorStatus attach(YqDbObjectId mark, YqDbObjectId host,
                          std::unique_ptr<YqDbObjectReactor> reactor);
  // Detaches the mark's reactor from its host and deletes it. A host that
  // cannot be opened now (open for write elsewhere) keeps the reactor
  // attached, silent, until it leaves memory.
  void detach(YqDbObjectId mark);
  // The host removed the mark's reactor itself (it is being erased, and
  // could not be opened): detach() then only deletes it.
  void hostLetGo(YqDbObjectId mark);
  // The host of reactor (bound for mark, or silent) leaves memory: the
  // reactor is deleted untouched.
  void reactorGone(YqDbObjectId mark, const YqDbObjectReactor* reactor);
  // Whether a reactor still speaks for its mark (a silent one does not).
  bool speaksFor(YqDbObjectId mark, const YqDbObjectReactor* reactor) const;
  // Detaches every reactor (the module unloads).
  void detachAll();

 private:
  struct Binding {
    YqDbObjectId host;
    std::unique_ptr<YqDbObjectReactor> reactor;
    bool attached = true;
  };
  std::unordered_map<YqDbObjectId, Binding> m_bound;
  // Reactors whose host could not be opened to remove them; deleted at the
  // host's goodbye.
  std::unordered_map<const YqDbObjectReactor*, std::unique_ptr<YqDbObjectReactor>> m_silent;
};
