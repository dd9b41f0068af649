/*
 * Runs the shell's find over many drawings by spreading them across worker processes, each fed one
 * escaped path at a time on its standard input. go collects the drawings and then loops: assign
 * hands the next drawing to an idle worker or starts a new one, printReady prints finished
 * drawings strictly in file order, and wait blocks in poll until a worker writes or ends. Reports
 * are cut out of each worker's buffered output and decoded into that drawing's Item; a worker that
 * ends mid-drawing turns that drawing into an error. The totals, the optional CSV and the exit
 * status come last.
 */
#include "BatchFindRun.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "BatchFindArgs.h"
#include "BatchFindReport.h"
#include "YqCsvFile.h"
#include "YqEdTerminalText.h"
#include "YqHostText.h"
#include "YqTextMatcher.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// m_status starts at kFound and only ever moves to kError.
constexpr int kFound = 0, kNothingFound = 1, kError = 2;

// One drawing of the run, in the order it is printed.
struct Item {
  explicit Item(std::string shownPath) : path(std::move(shownPath)) {}
  std::string path;   // as shown: given, or a folder's path joined with the file's
  std::string early;  // an error known before any worker (no such file)
  BatchFindReport report;
  bool done = false;
};

// A worker process: drawings go to it one at a time.
struct Worker {
  pid_t pid = -1;
  int toFd = -1;    // its standard input: the drawings
  int fromFd = -1;  // its reports
  std::string bytes;
  size_t item = SIZE_MAX;  // the drawing it works on; SIZE_MAX: none
};

bool dxfName(const fs::path& p) {
  std::string ext = p.extension().string();
  // The comparison ignores case, so "A.DXF" is collected as well as "a.dxf".
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".dxf";
}

// The drawings of the paths; folders walked in name order.
std::vector<Item> collect(const std::vector<std::string>& paths, std::vector<std::string>& notes) {
  std::vector<Item> items;
  for (const std::string& given : paths) {
    std::error_code ec;
    // Errors come back through ec rather than being thrown; a path whose status cannot be had
    // lands in the last branch as an early error.
    const fs::file_status st = fs::status(given, ec);
    if (fs::is_directory(st)) {
      std::vector<std::string> found;
      // An error while walking stops the walk without a message; folders without permission are
      // skipped.
      for (fs::recursive_directory_iterator it(given, fs::directory_options::skip_permission_denied, ec), end;
           !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && dxfName(it->path())) found.push_back(it->path().string());
      // Sorting by the full path string fixes the print order, whatever order the directory is
      // walked in.
      std::sort(found.begin(), found.end());
      if (found.empty()) notes.push_back(yqHostUtf8(YqHostText::kBatchNoFiles, {given}));
      for (std::string& f : found) items.emplace_back(std::move(f));
    } else if (fs::exists(st)) {
      items.emplace_back(given);
    } else {
      Item missing(given);
      missing.early = yqHostUtf8(YqHostText::kBatchNoSuchFile, {given});
      items.push_back(std::move(missing));
    }
  }
  return items;
}

// A text on one output line: line breaks as \P, tabs as ^I, other control
// characters in the transcript's notation.
std::string oneLine(const YqString& text) {
  std::string out;
  const std::string utf8 = yq::toUtf8(text);
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    // A CR right before an LF is skipped, so a CR LF pair yields a single \P rather than two.
    if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n') out += "\\P";
    else if (c == '\t') out += "^I";
    else out += c;
  }
  return yqedEscapeControls(out);
}

std::string regexProblem(const YqBatchFindRequest& r) {
  int position = 0;
  const YqString why = YqTextMatcher::regexError(r.find, r.replacing ? YqStringView(r.replace) : YqStringView(), &position);
  if (why.empty()) return {};
  const std::string find = yqedEscapeControls(yq::toUtf8(r.find));
  if (position <= 0) return yqHostUtf8(YqHostText::kBatchBadRegex, {find, yq::toUtf8(why)});
  return yqHostUtf8(YqHostText::kBatchBadRegexAt, {find, std::to_string(position), yq::toUtf8(why)});
}

class Run {
 public:
  explicit Run(const BatchFindArgs& args) : m_args(args), m_progress(isatty(STDERR_FILENO) == 1) {
    // hardware_concurrency may report 0, so at least one worker is used when --jobs is not
    // positive.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    m_jobs = args.jobs > 0 ? args.jobs : static_cast<int>(cores);
  }

  int go() {
    std::vector<std::string> notes;
    m_items = collect(m_args.paths, notes);
    for (const std::string& n : notes) std::cerr << "yqhost: " << yqedEscapeControls(n) << "\n";
    // poll is entered only while a worker is alive; with none left, assign has already finished
    // every remaining drawing.
    while (m_printed < m_items.size()) {
      assign();
      printReady();
      if (!m_workers.empty()) wait();
    }
    clearProgress();
    printTotal();
    // A failed CSV write makes the exit status 2 even when hits were found.
    if (!m_args.csvPath.empty() && !writeCsv()) m_status = kError;
    if (m_status == kError) return kError;
    return m_hits > 0 ? kFound : kNothingFound;
  }

 private:
  std::string csvHeader() const {
    std::string h = yqHostUtf8(YqHostText::kBatchCsvHeader);
    // With replacing, each CSV row gets a trailing new-text column, so the header gains one too.
    if (m_args.request.replacing) h.append(",").append(csvField(yq::fromUtf8(yqHostUtf8(YqHostText::kBatchCsvNewText))));
    return h + "\n";
  }

  // Gives each idle worker the next drawing, starting workers up to the
  // number of jobs while drawings wait; an idle worker with nothing left to
  // do has its input closed, and ends.
  void assign() {
    // Drawings with an early error (a missing file or a failed worker start) are finished in order
    // without a worker before anything is handed out.
    for (;;) {
      while (m_next < m_items.size() && !m_items[m_next].early.empty()) finish(m_items[m_next++]);
      Worker* idle = nullptr;
      // An idle worker has no drawing and an input still open; one whose input was closed is only
      // waiting to end.
      for (Worker& w : m_workers)
        if (w.item == SIZE_MAX && w.toFd >= 0) idle = &w;
      if (!idle && m_next < m_items.size() && static_cast<int>(m_workers.size()) < m_jobs) {
        std::string why;
        if (!start(why)) {
          m_items[m_next].early = yqHostUtf8(YqHostText::kBatchCannotStart, {why});
          // The failed start is charged to the next drawing as an early error; the loop then
          // finishes that drawing and tries again for the one after it.
          continue;
        }
        idle = &m_workers.back();
      }
      if (!idle) return;
      // With nothing left to hand out, closing each idle worker's input gives it end of file, so
      // it exits and wait reaps it.
      if (m_next == m_items.size()) {
        for (Worker& w : m_workers)
          if (w.item == SIZE_MAX && w.toFd >= 0) {
            ::close(w.toFd);
            w.toFd = -1;
          }
        return;
      }
      const std::string line = BatchFindReport::pathLine(m_items[m_next].path);
      if (!BatchFindReport::writeAll(idle->toFd, line)) {  // it has gone: its end is read below
        ::close(idle->toFd);
        idle->toFd = -1;
        // The same drawing stays at m_next and goes to another worker on the next pass.
        continue;
      }
      idle->item = m_next++;
    }
  }

  bool start(std::string& why) {
    int in[2], out[2];
    // Close-on-exec keeps each pipe end out of later workers; otherwise another worker holding a
    // copy of this input's write end would stop this one from ever seeing end of file.
    if (::pipe2(in, O_CLOEXEC) != 0) {
      why = std::strerror(errno);
      return false;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
      why = std::strerror(errno);
      ::close(in[0]);
      ::close(in[1]);
      return false;
    }
    std::vector<std::string> args = m_args.workerArgs();
    args.insert(args.begin(), "yqhost");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 in the child puts the pipe ends on standard input and output without close-on-exec, so
    // they survive the exec while the original descriptors close.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The run ignores SIGPIPE (a worker that died must not end it); the
    // workers take it as usual.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // Ignored signals stay ignored across exec, so SIGPIPE has to be reset to its default for the
    // worker.
    posix_spawnattr_setsigdefault(&attr, &pipeSignal);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    Worker w;
    // The worker is this same executable. Right after spawning, the parent closes the child's
    // ends, so end of file on fromFd means the worker exited or closed its output.
    const int rc = posix_spawn(&w.pid, "/proc/self/exe", &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
      why = std::strerror(rc);
      ::close(in[1]);
      ::close(out[0]);
      return false;
    }
    w.toFd = in[1];
    w.fromFd = out[0];
    m_workers.push_back(std::move(w));
    return true;
  }

  // Reads what the workers wrote until something happened: a report ended
  // or a worker did.
  void wait() {
    std::vector<pollfd> fds;
    for (const Worker& w : m_workers) fds.push_back({w.fromFd, POLLIN, 0});
    // Blocks with no timeout until some worker has output or has hung up.
    if (::poll(fds.data(), fds.size(), -1) < 0) return;  // EINTR: the loop asks again
    // Walks backward so that erasing a worker does not shift the fds index of the workers still to
    // be checked.
    for (size_t k = fds.size(); k-- > 0;) {
      if (fds[k].revents == 0) continue;
      Worker& w = m_workers[k];
      char buffer[65536];
      const ssize_t n = ::read(w.fromFd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.bytes.append(buffer, static_cast<size_t>(n));
        takeReports(w);
        continue;
      }
      // Both zero bytes (end of file) and a read error count as the worker having ended.
      ended(w);
      m_workers.erase(m_workers.begin() + static_cast<long>(k));
    }
  }

  void takeReports(Worker& w) {
    // One read may hold several reports or only part of one; whole reports are taken in turn, and
    // the rest stays buffered.
    for (size_t end; (end = BatchFindReport::end(w.bytes)) != std::string::npos;) {
      if (w.item == SIZE_MAX) break;  // a report no drawing asked for: the worker is broken
      Item& it = m_items[w.item];
      // A report that does not decode still finishes its drawing, as a failed worker with "report"
      // as the reason.
      if (!BatchFindReport::decode(std::string_view(w.bytes).substr(0, end), it.report))
        it.report.error = yqHostUtf8(YqHostText::kBatchWorkerFailed, {"report"});
      w.bytes.erase(0, end);
      w.item = SIZE_MAX;
      finish(it);
    }
  }

  // A worker's output ended: it is reaped, and the drawing it had not
  // finished is an error.
  void ended(Worker& w) {
    ::close(w.fromFd);
    if (w.toFd >= 0) ::close(w.toFd);
    int status = 0;
    // Reaping retries on EINTR so that no zombie is left.
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (w.item == SIZE_MAX) return;
    Item& it = m_items[w.item];
    it.report = BatchFindReport::failedProcess(status);
    finish(it);
  }

  void finish(Item& it) {
    // An early error replaces whatever the report held, so the drawing prints just that error.
    if (!it.early.empty()) it.report.error = it.early;
    it.done = true;
    ++m_done;
    m_doneHits += it.report.hits.size();
  }

  // Prints the drawings done, in file order, as far as none is missing.
  void printReady() {
    // The progress line is cleared first so printed lines do not land on it. Printing stops at the
    // first unfinished drawing: if drawing 2 is done but drawing 1 is not, nothing prints yet.
    clearProgress();
    while (m_printed < m_items.size() && m_items[m_printed].done) print(m_items[m_printed++]);
    std::cout.flush();
    showProgress();
  }

  void print(Item& it) {
    const BatchFindReport& r = it.report;
    const std::string shown = yqedEscapeControls(it.path);
    for (size_t k = 0; k < r.hits.size(); ++k) {
      const YqBatchFindHit& h = r.hits[k];
      // The hit number restarts at 1 for each drawing.
      std::string line = shown + ":" + oneLine(h.layout) + ":" + oneLine(h.kind) + ":" + std::to_string(k + 1) +
                         ":" + oneLine(h.text);
      if (h.changed) line.append(" → ").append(oneLine(h.newText));
      std::cout << line << "\n";
      m_csv += csvField(yq::fromUtf8(it.path)) + "," + csvField(h.layout) + "," + csvField(h.kind) + "," +
               std::to_string(k + 1) + "," + csvField(h.text);
      // Unchanged hits still get an empty new-text column, so every row has as many columns as the
      // header.
      if (m_args.request.replacing) m_csv.append(",").append(h.changed ? csvField(h.newText) : std::string());
      m_csv += "\n";
    }
    for (const std::string& n : r.notes) std::cerr << "yqhost: " << shown << ": " << yqedEscapeControls(n) << "\n";
    if (!r.error.empty()) {
      std::cerr << "yqhost: " << shown << ": " << yqedEscapeControls(r.error) << "\n";
      m_status = kError;
    }
    m_hits += r.hits.size();
    if (!r.hits.empty()) ++m_drawingsWithHits;
    m_changed += static_cast<size_t>(r.changedObjects);
    if (r.saved) ++m_saved;
  }

  void printTotal() {
    std::string total = yq::toUtf8(yqHostCount(YqHostText::kBatchTotal, static_cast<long long>(m_hits),
                                               {yq::fromUtf8(std::to_string(m_drawingsWithHits)),
                                                yq::fromUtf8(std::to_string(m_items.size()))}));
    // A dry run reports only how many objects would change; a real replace also counts the saved
    // drawings.
    if (m_args.request.replacing && m_args.dryRun)
      total += yq::toUtf8(yqHostCount(YqHostText::kBatchTotalDryRun, static_cast<long long>(m_changed)));
    else if (m_args.request.replacing)
      total += yq::toUtf8(yqHostCount(YqHostText::kBatchTotalChanged, static_cast<long long>(m_changed),
                                      {yq::fromUtf8(std::to_string(m_saved))}));
    std::cout << total << std::endl;
  }

  bool writeCsv() {
    m_csv = csvHeader() + m_csv;
    if (writeUtf8CsvFile(yq::fromUtf8(m_args.csvPath), m_csv)) return true;
    std::cerr << "yqhost: " << yqHostUtf8(YqHostText::kBatchCannotWriteCsv, {m_args.csvPath}) << "\n";
    return false;
  }

  void showProgress() {
    // Shown only on a terminal, and not once the last drawing is done.
    if (!m_progress || m_done == m_items.size()) return;
    std::cerr << "\r" << yqHostUtf8(YqHostText::kBatchProgress, {std::to_string(m_done), std::to_string(m_items.size()),
                                                                 std::to_string(m_doneHits)})
              << std::flush;
    m_progressShown = true;
  }

  void clearProgress() {
    if (!m_progressShown) return;
    // A carriage return followed by erase-to-end-of-line wipes the progress line, so normal output
    // starts on a clean line.
    std::cerr << "\r\033[K" << std::flush;
    m_progressShown = false;
  }

  const BatchFindArgs& m_args;
  const bool m_progress;
  int m_jobs = 1;
  std::vector<Item> m_items;
  std::vector<Worker> m_workers;
  size_t m_next = 0;  // the first drawing not given to a worker yet
  // m_done and m_doneHits count finished drawings for the progress line, while m_hits and the
  // fields after it count only printed ones for the total.
  size_t m_printed = 0, m_done = 0, m_doneHits = 0;
  size_t m_hits = 0, m_drawingsWithHits = 0, m_changed = 0, m_saved = 0;
  int m_status = kFound;
  std::string m_csv;
  bool m_progressShown = false;
};

}  // namespace

int runBatchFind(const BatchFindArgs& args) {
  if (args.request.regex) {
    // A bad pattern fails the run before any worker starts.
    if (const std::string why = regexProblem(args.request); !why.empty()) {
      std::cerr << "yqhost: " << why << "\n";
      return kError;
    }
  }
  // With SIGPIPE ignored, writing to a worker that has died makes writeAll return false, which
  // assign handles, instead of ending the run.
  std::signal(SIGPIPE, SIG_IGN);
  return Run(args).go();
}
