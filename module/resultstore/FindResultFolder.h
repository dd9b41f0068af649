#pragma once
// FindResultFolder: the private folder of this process that holds the store
// file "findResult_Temp.db": a new folder "yqfind-XXXXXX" made with mode 0700
// inside the temporary folder ($TMPDIR when set and not empty, else /tmp).
// A fresh folder per opening means no other process or user can share,
// delete or plant the file. remove() deletes the folder with everything in
// it (the store file and SQLite's side files).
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

 private:
  std::string m_folder;
};
