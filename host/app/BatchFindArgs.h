#pragma once
// The shell's find and replace over drawings:
//   yqhost --find TEXT [--replace NEW] [--match-case] [--whole-word]
//          [--whole-text] [--wildcards | --regex] [--locked keep|unlock|skip]
//          [--in-blocks yes|no] [--csv OUT.csv] [--dry-run] [--jobs N]
//          [--lang en|zh] [--load-module PATH] DRAWING|FOLDER ...
// A worker (started by the run itself) gets the same options with
// --find-worker and no drawing: it reads them from standard input.
#include <optional>
#include <string>
#include <vector>

#include "YqBatchFind.h"

struct BatchFindArgs {
  YqBatchFindRequest request;
  bool dryRun = false;
  std::string csvPath;
  int jobs = 0;  // 0: the number of cores
  std::string lang;
  std::string modulePath;
  bool worker = false;
  bool help = false;
  std::vector<std::string> paths;  // drawings and folders as given

  // Whether args ask for this mode (they hold --find or --find-worker).
  static bool wanted(const std::vector<std::string>& args);
  // nullopt with *error (in the host's language) on a usage error.
  static std::optional<BatchFindArgs> parse(const std::vector<std::string>& args, std::string* error);
  // The arguments that start a worker.
  std::vector<std::string> workerArgs() const;
  static std::string usage();
};
