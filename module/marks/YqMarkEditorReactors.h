#pragma once
// Marks cannot stay selected: these editor reactors take the marks of their
// class out of the pickfirst set whenever it changes, leaving the rest
// selected. The change they make themselves is ignored (enabled flag).
//
// Threads: main thread only.
#include "YqEditorReactor.h"

class YqRxObject;

class YqMarkEditorReactor : public YqEditorReactor {
 public:
  void pickfirstModified() override;

 protected:
  // Whether the object is a mark this reactor keeps out.
  virtual bool isMark(const YqRxObject* obj) const = 0;

 private:
  bool m_enabled = true;
};

// Keeps find marks out of the pickfirst set.
class YqTextMarkEditorReactor : public YqMarkEditorReactor {
 protected:
  bool isMark(const YqRxObject* obj) const override;
};

// Keeps statistics marks out of the pickfirst set.
class YqStatisticsMarkEditorReactor : public YqMarkEditorReactor {
 protected:
  bool isMark(const YqRxObject* obj) const override;
};
