#pragma once
// FindResultFolder: the private folder of this process that holds the store
// file "findResult_Temp.db": a new folder "yqfind-<pid>-XXXXXX" made with
// mode 0700 inside the temporary folder ($TMPDIR when set and not empty,
// else /tmp). A fresh folder per opening means no other process or user can
// share, delete or plant the file. remove() deletes the folder with
// everything in it (the store file and SQLite's side files).
//
// The folder holds every text of a drawing, so it must not outlive the
// process:
//   - when SIGTERM, SIGINT or SIGHUP ends the process (their default
//     action), a handler first removes every live folder of the process
//     (async-signal-safe: unlink and rmdir of names fixed at create()); a
//     signal that was ignored or that a handler of the host takes goes
//     there as before, and the folder stays;
//   - after a crash or SIGKILL nothing can run, so create() first removes
//     the folders of this user whose recorded process no longer exists.
// A folder of another user, a link, or one whose process still runs (or
// whose name records no process) is never touched.
#include <string>

class FindResultFolder {
 public:
  static constexpr const char* kFileName = "findResult_Temp.db";

  FindResultFolder() = default;
  ~FindResultFolder();  // removes the folder
  FindResultFolder(const FindResultFolder&) = delete;
  FindResultFolder& operator=(const FindResultFolder&) = delete;

  // Makes a new folder (removing the one held before). False when the
  // temporary folder does not allow it.
  bool create();
  // Deletes the folder and its files; nothing when there is none.
  void remove();

  bool exists() const { return !m_folder.empty(); }
  const std::string& folder() const { return m_folder; }
  // The store file's path; empty when there is no folder.
  std::string filePath() const;

  // $TMPDIR when set and not empty, else "/tmp".
  static std::string tempRoot();
  // Removes the folders in root left by processes of this user that no
  // longer exist; returns how many.
  static int removeLeftovers(const std::string& root);

 private:
  std::string m_folder;
  int m_slot = -1;  // its entry in the signal handler's table
};
