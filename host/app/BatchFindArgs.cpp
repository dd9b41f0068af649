/*
 * Turns the shell's batch find command line into a BatchFindArgs, reporting usage errors as text
 * in the host's language, and rebuilds the argument list that starts a worker. parse reads the
 * arguments once, setting flags and taking option values, then checks how they combine. workerArgs
 * writes the request back in a form parse accepts again, with --find-worker and no drawings.
 * wanted lets the caller choose this mode before parsing. Every error pointer is dereferenced, so
 * callers must pass one.
 */
#include "BatchFindArgs.h"

#include <cerrno>
#include <cstdlib>

#include "YqHostText.h"

namespace {
// Upper bound of --jobs; it is also put into the error text.
constexpr int kMaxJobs = 256;

std::string text(YqHostText id, std::initializer_list<std::string_view> args = {}) { return yqHostUtf8(id, args); }

// "--locked" and "--in-blocks": one of the words, or an error.
bool choose(const std::string& option, const std::string& value, std::initializer_list<const char*> words,
            int& index, std::string* error) {
  // On a match, i is the word's position. Otherwise a '|' goes before every word but the first:
  // for {"yes", "no"} and value "maybe", list is "yes|no".
  int i = 0;
  std::string list;
  for (const char* w : words) {
    if (value == w) {
      index = i;
      return true;
    }
    if (i++ > 0) list += '|';
    list += w;
  }
  *error = text(YqHostText::kBatchOptionValues, {option, list, value});
  return false;
}
}  // namespace

bool BatchFindArgs::wanted(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    // Words after "--" are drawings, so a path named "--find" there does not select the mode.
    if (a == "--") return false;
    if (a == "--find" || a == "--find-worker") return true;
  }
  return false;
}

std::string BatchFindArgs::usage() { return text(YqHostText::kBatchUsage); }

std::optional<BatchFindArgs> BatchFindArgs::parse(const std::vector<std::string>& args, std::string* error) {
  BatchFindArgs out;
  YqBatchFindRequest& r = out.request;
  bool haveFind = false;
  // Member pointers let one loop set any of the five flags. The chained assignment sets the field
  // and also marks the argument as used.
  const std::pair<const char*, bool YqBatchFindRequest::*> switches[] = {
      {"--match-case", &YqBatchFindRequest::matchCase}, {"--whole-word", &YqBatchFindRequest::wholeWord},
      {"--whole-text", &YqBatchFindRequest::wholeText}, {"--wildcards", &YqBatchFindRequest::wildcards},
      {"--regex", &YqBatchFindRequest::regex}};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Everything after "--" is a path, even a word starting with '-'.
    if (a == "--") {
      out.paths.insert(out.paths.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    bool isSwitch = false;
    for (const auto& [name, field] : switches)
      if (a == name) r.*field = isSwitch = true;
    if (isSwitch) continue;
    if (a == "--dry-run") {
      out.dryRun = true;
    } else if (a == "--find-worker") {
      out.worker = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--find" || a == "--replace" || a == "--locked" || a == "--in-blocks" || a == "--csv" ||
               a == "--jobs" || a == "--lang" || a == "--load-module") {
      // The find and replace texts may be anything, an empty replacement
      // too; the other values may not be empty.
      if (i + 1 >= args.size() || (a != "--replace" && args[i + 1].empty())) {
        *error = text(a == "--find" ? YqHostText::kBatchNoText : YqHostText::kOptionNeedsValue, {a});
        return std::nullopt;
      }
      // ++i uses up the value, so a value such as "-x" is taken as given, not as an option. A
      // repeated option overwrites the earlier one.
      const std::string& v = args[++i];
      int choice = 0;
      if (a == "--find") {
        r.find = yq::fromUtf8(v);
        haveFind = true;
      } else if (a == "--replace") {
        r.replace = yq::fromUtf8(v);
        r.replacing = true;
      } else if (a == "--locked") {
        if (!choose(a, v, {"keep", "unlock", "skip"}, choice, error)) return std::nullopt;
        r.locked = static_cast<YqBatchFindRequest::Locked>(choice);
      } else if (a == "--in-blocks") {
        if (!choose(a, v, {"yes", "no"}, choice, error)) return std::nullopt;
        r.inBlocks = choice == 0;
      } else if (a == "--csv") {
        out.csvPath = v;
      } else if (a == "--jobs") {
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(v.c_str(), &end, 10);
        // errno catches overflow, the end check rejects trailing text ("8x"), and the range check
        // rejects "0" and anything above 256.
        if (errno || end != v.c_str() + v.size() || n < 1 || n > kMaxJobs) {
          *error = text(YqHostText::kBatchJobs, {std::to_string(kMaxJobs), v});
          return std::nullopt;
        }
        out.jobs = static_cast<int>(n);
      } else if (a == "--lang") {
        if (v != "en" && v != "zh") {
          *error = text(YqHostText::kLangValues);
          return std::nullopt;
        }
        out.lang = v;
      } else {
        out.modulePath = v;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      *error = text(YqHostText::kUnknownOption, {a});
      return std::nullopt;
    } else {
      // A lone "-" and every word not starting with '-' end up here as drawings or folders.
      out.paths.push_back(a);
    }
  }
  // --help skips every later check, so "--help" alone parses.
  if (out.help) return out;
  if (!haveFind || r.find.empty()) {
    *error = text(YqHostText::kBatchNoText);
    return std::nullopt;
  }
  if (r.wildcards && r.regex) {
    *error = text(YqHostText::kBatchPatternKinds);
    return std::nullopt;
  }
  if (out.dryRun && !r.replacing) {
    *error = text(YqHostText::kBatchDryRunAlone);
    return std::nullopt;
  }
  // A worker reads its drawings from standard input.
  if (out.worker != out.paths.empty()) {
    *error = text(YqHostText::kNoDrawingGiven);
    // This fails both ways: a worker given any path, or a normal run given none.
    return std::nullopt;
  }
  return out;
}

std::vector<std::string> BatchFindArgs::workerArgs() const {
  const YqBatchFindRequest& r = request;
  // parse guarantees a non-empty find, so the worker's own parse accepts it. With --find-worker
  // and no paths, that parse sets worker.
  std::vector<std::string> a = {"--find-worker", "--find", yq::toUtf8(r.find)};
  // An empty replacement still round-trips, because parse exempts --replace from the empty-value
  // check.
  if (r.replacing) a.insert(a.end(), {"--replace", yq::toUtf8(r.replace)});
  if (r.matchCase) a.emplace_back("--match-case");
  if (r.wholeWord) a.emplace_back("--whole-word");
  if (r.wholeText) a.emplace_back("--whole-text");
  if (r.wildcards) a.emplace_back("--wildcards");
  if (r.regex) a.emplace_back("--regex");
  // This order must match the words passed to choose for --locked, since Locked is cast from that
  // index.
  static const char* const kLocked[] = {"keep", "unlock", "skip"};
  // --locked and --in-blocks are always written, defaults included. csvPath, jobs and paths are
  // not passed on.
  a.insert(a.end(), {"--locked", kLocked[static_cast<int>(r.locked)], "--in-blocks", r.inBlocks ? "yes" : "no"});
  if (dryRun) a.emplace_back("--dry-run");
  if (!lang.empty()) a.insert(a.end(), {"--lang", lang});
  if (!modulePath.empty()) a.insert(a.end(), {"--load-module", modulePath});
  return a;
}
