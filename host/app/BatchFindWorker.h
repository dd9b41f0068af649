#pragma once
// The worker of the shell's find (yqhost --find-worker): this host set up
// through session as console mode, without a drawing, with the run's
// language and module; then for each drawing named on standard input (one a
// line, see BatchFindReport) a child process of its own opens it, has the
// registered batch search search it (and replace), saves it when it changed
// (unless a dry run) and reports; the worker writes each report where
// standard output went (standard output itself goes to /dev/null, so what
// the host prints stays out of the reports), or one that says the child
// failed. The exit status is 0 when every report was written, 1 when the
// host could not be set up, 2 when a report could not be written. A child
// returns too, with its own exit status once its report is written: the
// caller ends the host as it does at every end, and the child with it.
class HostSession;
struct BatchFindArgs;

int runBatchFindWorker(const BatchFindArgs& args, HostSession& session);
