#pragma once
// The bind reactors of the marks: one per bound mark, attached to the object
// the mark follows (a find mark's container when it has one, else its bound
// object; a statistics mark's object). They are kept here by mark, not in
// the mark, so a copy of a mark never holds one.
//
// A reactor is deleted when its mark is erased or unbound, when the object
// it is attached to leaves memory (goodbye), or at detachAll (the module
// unloads). A mark erased with the object it follows keeps its reactor, so
// that it comes back with the object (undo does not bring marks back: they
// live only in memory); erasing its list detaches it then.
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
  // The host of reactor (bound for mark, or silent) leaves memory: the
  // reactor is deleted untouched.
  void reactorGone(YqDbObjectId mark, const YqDbObjectReactor* reactor);
  // Whether a reactor still speaks for its mark (a silent one does not).
  bool speaksFor(YqDbObjectId mark, const YqDbObjectReactor* reactor) const;
  // While it lives, the mark's erase state changes with its object's: the
  // mark stays bound.
  class Following {
   public:
    explicit Following(YqDbObjectId mark) : m_previous(instance().m_following) {
      instance().m_following = mark;
    }
    ~Following() { instance().m_following = m_previous; }
    Following(const Following&) = delete;
    Following& operator=(const Following&) = delete;

   private:
    YqDbObjectId m_previous;
  };
  bool isFollowing(YqDbObjectId mark) const { return !mark.isNull() && mark == m_following; }
  // Detaches every reactor (the module unloads).
  void detachAll();

 private:
  struct Binding {
    YqDbObjectId host;
    std::unique_ptr<YqDbObjectReactor> reactor;
  };
  std::unordered_map<YqDbObjectId, Binding> m_bound;
  // Reactors whose host could not be opened to remove them; deleted at the
  // host's goodbye.
  std::unordered_map<const YqDbObjectReactor*, std::unique_ptr<YqDbObjectReactor>> m_silent;
  YqDbObjectId m_following;  // the mark whose erase state follows its object's now
};
