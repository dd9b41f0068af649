#pragma once
// YqProfileFile: one profile file of CYqEdRegistry held in memory. One
// object per file path per process (forPath), shared by every registry
// object using that file, so each sees the others' writes at once.
//
// A key is addressed by its path: the list of its components from the root
// key (empty list = root). Paths and value names compare by their Unicode
// case folding and keep the spelling they were first stored with. Creating
// a key creates its parents; the root key always exists.
//
// Consistency with the disk: every call first re-reads the file when it
// changed (device, inode, size or modification time differ from what was
// last read or written), so changes from other processes are seen. Writes
// hold the lock file "<file>.lock" from that re-read to the rename, so
// concurrent writers in several processes do not lose each other's values.
// A failed write leaves memory and disk as they were.
//
// Threads: every public member takes the object's mutex.
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "YqErrorStatus.h"

class YqProfileFile {
 public:
  // The shared object for filePath (an absolute path), created on first use
  // and released when the last user lets go.
  static std::shared_ptr<YqProfileFile> forPath(const QString& filePath);

  explicit YqProfileFile(const QString& filePath);
  YqProfileFile(const YqProfileFile&) = delete;
  YqProfileFile& operator=(const YqProfileFile&) = delete;

  const QString& filePath() const { return m_path; }

  // Re-reads the file when it changed. eOk also when the file does not
  // exist (no keys but the root); eFileAccessErr when it exists but cannot
  // be read (not a regular file, no permission, absurdly large).
  Yqx::ErrorStatus refresh();
  // exists: whether the key is present. Fails as refresh does.
  Yqx::ErrorStatus hasKey(const QStringList& path, bool& exists);
  // Creates the key and its parents; writes the file only when one was new.
  Yqx::ErrorStatus createKey(const QStringList& path);
  // The stored text of a value; nullopt when the key, the value or the file
  // is missing or unreadable.
  std::optional<QString> value(const QStringList& path, const QString& name);
  // Stores the text (creating the key when absent) and writes the file.
  Yqx::ErrorStatus setValue(const QStringList& path, const QString& name, const QString& text);

 private:
  struct Value {
    QString name;
    QString text;
  };
  struct Key {
    QStringList path;
    std::vector<Value> values;  // in the order first stored
  };
  using Keys = std::map<QString, Key>;  // by folded path

  struct Stamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0, size = 0;
    long long mtimeSec = 0, mtimeNsec = 0;
    bool operator==(const Stamp&) const = default;
  };

  // REQUIRES (all below): m_mutex is held.
  Yqx::ErrorStatus refreshLocked();
  // Runs change on a copy of the keys, writes the copy and keeps it.
  template <typename Change>
  Yqx::ErrorStatus modifyLocked(Change change);
  Yqx::ErrorStatus writeLocked(const Keys& keys);

  static QString foldedPath(const QStringList& path);
  // Returns the key, creating it and its parents when absent.
  static Key& ensureKey(Keys& keys, const QStringList& path);
  // Fills stamp (and regular: a regular file) from stat; 0 or the errno.
  static int stampOf(const QString& path, Stamp& stamp, bool& regular);
  static Keys parse(const QByteArray& data);
  static QByteArray serialize(const Keys& keys);

  std::mutex m_mutex;
  const QString m_path;
  Keys m_keys;          // always holds the root key
  Stamp m_stamp;        // of the file m_keys was read from or written to
  bool m_valid = false; // m_keys and m_stamp describe the file
};
