#pragma once
// TextBatchFind: the module's batch search (YqBatchFind.h), what the shell's
// --find runs in each drawing: the hits of the whole drawing as -FIND lists
// them (hidden texts left out), and with a replacement Replace All through
// the write-back, the questions answered by the request (locked layers:
// keep locked, unlock or skip; blocks: all or none; external references
// are never written). Nothing is saved here: the host saves. The module's
// context owns the one the host is handed.
#include "YqBatchFind.h"

class TextBatchFind : public YqBatchFindService {
 public:
  bool run(const YqBatchFindRequest& request, YqBatchFindResult& result) override;
};
