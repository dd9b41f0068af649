#include "BatchFindWorker.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "BatchFindArgs.h"
#include "BatchFindReport.h"
#include "ConsoleArgs.h"
#include "ConsoleSave.h"
#include "HostFileCommands.h"
#include "HostSession.h"
#include "YqApDocManager.h"
#include "YqEdResult.h"
#include "YqHostText.h"

namespace {
void searchDrawing(const BatchFindArgs& args, const std::string& path, BatchFindReport& report) {
  YqApDocManager* docs = yqDocManagerPtr();
  std::string error;
  if (docs->openDocument(path, &error) != Yqx::eOk) {
    report.error = error;
    return;
  }
  docs->activateDocument(docs->documents().back());
  YqBatchFindService* service = yqedBatchFindService();
  if (!service) {
    report.error = yqHostUtf8(YqHostText::kBatchNoService);
    return;
  }
  YqBatchFindResult result;
  const bool searched = service->run(args.request, result);
  for (const YqString& n : result.notes) report.notes.push_back(yq::toUtf8(n));
  report.hits = std::move(result.hits);
  report.changedObjects = result.changedObjects;
  if (!searched) {
    report.error = yq::toUtf8(result.error);
    return;
  }
  if (args.dryRun || result.changedObjects == 0) return;
  // Saved as a user saves it: SAVEAS at the command line (modules hear it),
  // through a temporary file, the old file kept as .bak.
  if (saveAtEnd(path, &error) != RTNORM) {
    report.error = yqHostUtf8(YqHostText::kBatchCannotSave, {error});
    return;
  }
  report.saved = true;
  if (savesThatLeftDataOut() > 0) report.error = yqHostUtf8(YqHostText::kBatchSavedWithout);
}

// Keeps what the host prints (transcripts, saves) out of the report: the
// descriptor standard output had, for the report, with standard output
// itself sent to /dev/null. -1 when it cannot.
int takeStandardOutputForReport() {
  std::cout.flush();
  std::fflush(stdout);
  const int report = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (report < 0 || null < 0 || ::dup2(null, STDOUT_FILENO) < 0) return -1;
  ::close(null);
  return report;
}

// The drawing searched in a child process, its report read back from it.
// The child starts from this process as it stands (host and modules set
// up, no drawing open): no setting up again per drawing, and every drawing
// starts from the same memory, so its objects' ids (addresses), and with
// them the order of its hits, do not depend on the drawings before it.
// In the worker: nullopt, with *bytes the encoded report (or one that says
// the child failed). In the child: its exit status, once its report is
// written to the worker; the child ends as the host ends.
std::optional<int> reportFromChild(const BatchFindArgs& args, const std::string& path, std::string* bytes) {
  BatchFindReport failed;
  failed.complete = true;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    failed.error = yqHostUtf8(YqHostText::kBatchCannotStart, {std::strerror(errno)});
    *bytes = failed.encode();
    return std::nullopt;
  }
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // The child's end must not move the drawings' list: on exit, stdio sets
    // a seekable input's shared offset back to where the stream stands.
    if (const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC); null >= 0) ::dup2(null, STDIN_FILENO);
    BatchFindReport report;
    searchDrawing(args, path, report);
    report.complete = true;
    const bool written = BatchFindReport::writeAll(fds[1], report.encode());
    ::close(fds[1]);
    return written ? 0 : 2;  // the drawing and the module's store go as at any end
  }
  ::close(fds[1]);
  if (child < 0) {
    ::close(fds[0]);
    failed.error = yqHostUtf8(YqHostText::kBatchCannotStart, {std::strerror(errno)});
    *bytes = failed.encode();
    return std::nullopt;
  }
  bytes->clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes->append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  BatchFindReport report;
  if (BatchFindReport::decode(*bytes, report) && report.complete && WIFEXITED(status) &&
      WEXITSTATUS(status) == 0)
    return std::nullopt;
  failed = BatchFindReport::failedProcess(status);
  *bytes = failed.encode();
  return std::nullopt;
}
}  // namespace

int runBatchFindWorker(const BatchFindArgs& args, HostSession& session) {
  const int reportFd = takeStandardOutputForReport();
  if (reportFd < 0) return 2;
  ConsoleArgs host;
  host.console = true;
  host.lang = args.lang;
  host.modulePath = args.modulePath;
  if (!session.configure(host, nullptr) || !session.start(host)) return HostSession::kFailed;
  bool written = true;
  for (std::string line; written && std::getline(std::cin, line);) {
    std::string report;
    if (const std::optional<int> child = reportFromChild(args, BatchFindReport::pathOfLine(line), &report))
      return *child;
    written = BatchFindReport::writeAll(reportFd, report);
  }
  ::close(reportFd);
  return written ? 0 : 2;
}
