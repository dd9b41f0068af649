#pragma once
// The worker of the shell's find: in a host set up as console mode with the
// modules loaded, for each drawing named on standard input (one a line, see
// BatchFindReport) a child process of its own opens it, has the registered
// batch search search it (and replace), saves it when it changed (unless a
// dry run) and reports; the worker writes each report to reportFd, or one
// that says the child failed. shutdown: how the child ends the host. The
// exit status is 0 when every report was written.
struct BatchFindArgs;

int runBatchFindWorker(const BatchFindArgs& args, int reportFd, void (*shutdown)());

// Keeps what the host prints (transcripts, saves) out of the report: the
// descriptor standard output had, for the report, with standard output
// itself sent to /dev/null. -1 when it cannot.
int takeStandardOutputForReport();
