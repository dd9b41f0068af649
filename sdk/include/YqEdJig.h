#pragma once
// A jig: an entity that follows the user's input while a command asks for a
// point (a rubber-band segment, a growing polyline). The command calls
// drag(); drag() asks for input through sampler() and, when the input
// changes the entity, update(). Headless, each drag answers one input (a
// point, a keyword, Enter or cancel); the GUI samples the cursor in between.
//
// Threads: main thread only, from inside a command.
#include <memory>

#include "YqDbObjectId.h"
#include "YqGePoint3d.h"
#include "YqString.h"

class YqDbEntity;

class YqEdJig {
 public:
  enum DragStatus {
    kNoChange = -6,
    kCancel = -4,
    kOther = -3,  // a text that is neither a point nor a keyword (with kAcceptOtherInputString)
    kNull = -1,   // Enter
    kNormal = 0,
    kKW1 = 1, kKW2, kKW3, kKW4, kKW5, kKW6, kKW7, kKW8, kKW9,
  };
  enum UserInputControls {
    kGovernedByOrthoMode = 0x1,
    kNullResponseAccepted = 0x2,
    kDontEchoCancelForCtrlC = 0x4,
    kDontUpdateLastPoint = 0x8,
    kNoDwgLimitsChecking = 0x10,
    kNoZeroResponseAccepted = 0x20,
    kNoNegativeResponseAccepted = 0x40,
    kAccept3dCoordinates = 0x80,
    kAcceptMouseUpAsPoint = 0x100,
    kAnyBlankTerminatesInput = 0x200,
    kInitialBlankTerminatesInput = 0x400,
    kAcceptOtherInputString = 0x800,
  };

  YqEdJig();
  virtual ~YqEdJig();

  DragStatus drag();
  virtual DragStatus sampler() = 0;
  virtual bool update() = 0;
  virtual YqDbEntity* entity() const = 0;
  // Adds entity() (not in a database) to the current space; null on failure.
  YqDbObjectId append();

  void setDispPrompt(YqStringView prompt) { m_prompt = prompt; }
  const YqString& dispPrompt() const { return m_prompt; }
  // Keywords as for yqedInitGet ("Undo Close _Undo Close"); kKW1 is the
  // first.
  void setKeywordList(YqStringView keywords) { m_keywords = keywords; }
  const YqString& keywordList() const { return m_keywords; }
  void setUserInputControls(int controls) { m_controls = controls; }
  int userInputControls() const { return m_controls; }

  // One point (from base when given, with a rubber band in the GUI).
  DragStatus acquirePoint(YqGePoint3d& point);
  DragStatus acquirePoint(YqGePoint3d& point, const YqGePoint3d& base);
  // The text of the last kOther answer.
  const YqString& otherInput() const { return m_other; }

 private:
  DragStatus acquire(YqGePoint3d& point, const YqGePoint3d* base);
  YqString m_prompt;
  YqString m_keywords;
  YqString m_other;
  int m_controls = 0;
};
