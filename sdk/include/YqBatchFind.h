#pragma once
// A search of the current drawing asked from the shell (yqhost --find): the
// host opens one drawing per worker process and hands the request to the
// batch search a module registered; the module searches, replaces in memory
// (the host saves) and reports each hit. One service at a time; main thread
// only.
#include <vector>

#include "YqString.h"

struct YqBatchFindRequest {
  YqString find;
  YqString replace;
  bool replacing = false;  // Replace All with replace
  bool matchCase = false;
  bool wholeWord = false;
  bool wholeText = false;
  bool wildcards = false;
  bool regex = false;  // find is an ICU regular expression
  enum class Locked { kKeep, kUnlock, kSkip };
  Locked locked = Locked::kKeep;  // texts on locked layers
  bool inBlocks = false;          // texts inside block definitions are written
};

struct YqBatchFindHit {
  YqString layout;
  YqString kind;     // the kind's name, in the module's language
  YqString text;     // the text as found
  YqString newText;  // what it became (replacing, when changed)
  bool changed = false;
};

struct YqBatchFindResult {
  std::vector<YqBatchFindHit> hits;  // in the order the module lists them
  int changedObjects = 0;            // objects written
  std::vector<YqString> notes;       // what the search left out, said to the user
  YqString error;                    // why the drawing could not be searched
};

class YqBatchFindService {
 public:
  virtual ~YqBatchFindService() = default;
  // Searches (and with replacing, replaces in) the current drawing; false
  // with result.error set when it cannot.
  virtual bool run(const YqBatchFindRequest& request, YqBatchFindResult& result) = 0;
};

// The registered service, or null.
YqBatchFindService* yqedBatchFindService();
// Registers service (null: none); a module removes its own when it unloads.
void yqedSetBatchFindService(YqBatchFindService* service);
