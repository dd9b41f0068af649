#include "YqProfileFile.h"

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <sys/stat.h>

#include <cerrno>
#include <iterator>

// File format (UTF-8; a leading byte-order mark is skipped; LF or CRLF):
//
//   line                  meaning
//   -------------------   -----------------------------------------------
//   empty, ";…", "#…"     ignored
//   "[" path "]"          header: the values below belong to this key;
//                         path = components joined by "\", "[]" = root;
//                         an empty component or one that decodes to a
//                         text holding "\" makes the header malformed
//   name "=" value        a value of the current key (the first "=" splits);
//                         lines before the first header belong to the root
//   anything else         skipped, as are values under a malformed header
//
// Names, values and path components are written percent-encoded for the
// bytes "%" "\" "[" "]" "=" ";" "#" "\"" and the ASCII controls; all other
// characters, non-ASCII ones included, are plain UTF-8. Nothing is trimmed.
// A repeated header (compared folded) continues the first one's key; a
// repeated name (folded) replaces the earlier value, keeping its spelling.
// The writer puts the root's values first, then every other key under its
// own header in folded-path order; skipped lines are not written back.

namespace {

constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
constexpr int kLockTimeoutMs = 2000;  // a writer holds the lock for one rewrite

// Bytes that toPercentEncoding leaves as they are.
const QByteArray& plainBytes() {
  static const QByteArray bytes = [] {
    QByteArray b;
    for (int c = 0x20; c < 0x100; ++c) {
      if (c == 0x7f) continue;
      if (QByteArrayView("%\\[]=;#\"").contains(char(c))) continue;
      b.append(char(c));
    }
    return b;
  }();
  return bytes;
}

QByteArray encode(const QString& s) { return s.toUtf8().toPercentEncoding(plainBytes()); }

QString decode(QByteArrayView bytes) {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes.toByteArray()));
}

}  // namespace

std::shared_ptr<YqProfileFile> YqProfileFile::forPath(const QString& filePath) {
  static std::mutex mutex;
  static std::map<QString, std::weak_ptr<YqProfileFile>> files;
  std::lock_guard<std::mutex> lock(mutex);
  for (auto it = files.begin(); it != files.end();)
    it = it->second.expired() ? files.erase(it) : std::next(it);
  std::weak_ptr<YqProfileFile>& slot = files[filePath];
  std::shared_ptr<YqProfileFile> file = slot.lock();
  if (!file) {
    file = std::make_shared<YqProfileFile>(filePath);
    slot = file;
  }
  return file;
}

YqProfileFile::YqProfileFile(const QString& filePath) : m_path(filePath) { ensureKey(m_keys, {}); }

Yqx::ErrorStatus YqProfileFile::refresh() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return refreshLocked();
}

Yqx::ErrorStatus YqProfileFile::hasKey(const QStringList& path, bool& exists) {
  std::lock_guard<std::mutex> lock(m_mutex);
  exists = false;
  if (const Yqx::ErrorStatus es = refreshLocked(); es != Yqx::eOk) return es;
  exists = m_keys.count(foldedPath(path)) != 0;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqProfileFile::createKey(const QStringList& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (const Yqx::ErrorStatus es = refreshLocked(); es != Yqx::eOk) return es;
  if (m_keys.count(foldedPath(path)) != 0) return Yqx::eOk;
  return modifyLocked([&](Keys& keys) { ensureKey(keys, path); });
}

std::optional<QString> YqProfileFile::value(const QStringList& path, const QString& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (refreshLocked() != Yqx::eOk) return std::nullopt;
  const auto key = m_keys.find(foldedPath(path));
  if (key == m_keys.end()) return std::nullopt;
  const QString folded = name.toCaseFolded();
  for (const Value& v : key->second.values)
    if (v.name.toCaseFolded() == folded) return v.text;
  return std::nullopt;
}

Yqx::ErrorStatus YqProfileFile::setValue(const QStringList& path, const QString& name,
                                         const QString& text) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return modifyLocked([&](Keys& keys) {
    Key& key = ensureKey(keys, path);
    const QString folded = name.toCaseFolded();
    for (Value& v : key.values) {
      if (v.name.toCaseFolded() == folded) {
        v.text = text;
        return;
      }
    }
    key.values.push_back(Value{name, text});
  });
}

int YqProfileFile::stampOf(const QString& path, Stamp& stamp, bool& regular) {
  stamp = Stamp();
  regular = false;
  struct stat st {};
  const QByteArray native = QFile::encodeName(path);
  if (::stat(native.constData(), &st) != 0) return errno;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = static_cast<unsigned long long>(st.st_size);
  stamp.mtimeSec = st.st_mtim.tv_sec;
  stamp.mtimeNsec = st.st_mtim.tv_nsec;
  regular = S_ISREG(st.st_mode);
  return 0;
}

Yqx::ErrorStatus YqProfileFile::refreshLocked() {
  Stamp now;
  bool regular = false;
  const int err = stampOf(m_path, now, regular);
  if (err != 0 && err != ENOENT && err != ENOTDIR) {
    m_valid = false;
    return Yqx::eFileAccessErr;
  }
  if (m_valid && now == m_stamp) return Yqx::eOk;

  m_valid = false;
  m_keys.clear();
  ensureKey(m_keys, {});
  if (!now.exists) {
    m_stamp = now;
    m_valid = true;
    return Yqx::eOk;
  }
  if (!regular || now.size > static_cast<unsigned long long>(kMaxFileSize))
    return Yqx::eFileAccessErr;
  QFile file(m_path);
  if (!file.open(QIODevice::ReadOnly)) return Yqx::eFileAccessErr;
  const QByteArray data = file.read(kMaxFileSize + 1);
  if (file.error() != QFileDevice::NoError || data.size() > kMaxFileSize)
    return Yqx::eFileAccessErr;
  m_keys = parse(data);
  m_stamp = now;
  m_valid = true;
  return Yqx::eOk;
}

template <typename Change>
Yqx::ErrorStatus YqProfileFile::modifyLocked(Change change) {
  QLockFile lockFile(m_path + QStringLiteral(".lock"));
  if (!lockFile.tryLock(kLockTimeoutMs))
    return lockFile.error() == QLockFile::LockFailedError ? Yqx::eLockViolation
                                                          : Yqx::eFileAccessErr;
  if (const Yqx::ErrorStatus es = refreshLocked(); es != Yqx::eOk) return es;
  Keys next = m_keys;
  change(next);
  if (const Yqx::ErrorStatus es = writeLocked(next); es != Yqx::eOk) return es;
  m_keys = std::move(next);
  // Take the stamp of the file just written; without one, re-read next time.
  bool regular = false;
  m_valid = stampOf(m_path, m_stamp, regular) == 0;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqProfileFile::writeLocked(const Keys& keys) {
  QSaveFile file(m_path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return Yqx::eFileAccessErr;
  const QByteArray data = serialize(keys);
  if (file.write(data) != data.size()) {
    file.cancelWriting();
    return Yqx::eFileAccessErr;
  }
  return file.commit() ? Yqx::eOk : Yqx::eFileAccessErr;
}

QString YqProfileFile::foldedPath(const QStringList& path) {
  return path.join(QLatin1Char('\\')).toCaseFolded();
}

YqProfileFile::Key& YqProfileFile::ensureKey(Keys& keys, const QStringList& path) {
  Key* key = nullptr;
  for (qsizetype n = 0; n <= path.size(); ++n) {
    const QStringList prefix = path.first(n);
    auto [it, inserted] = keys.try_emplace(foldedPath(prefix));
    if (inserted) it->second.path = prefix;
    key = &it->second;
  }
  return *key;
}

YqProfileFile::Keys YqProfileFile::parse(const QByteArray& data) {
  Keys keys;
  Key* current = &ensureKey(keys, {});
  QByteArrayView rest(data);
  if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
  while (!rest.isEmpty()) {
    const qsizetype end = rest.indexOf('\n');
    QByteArrayView line = end < 0 ? rest : rest.first(end);
    rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      current = nullptr;
      if (!line.endsWith(']')) continue;
      const QByteArrayView inner = line.sliced(1, line.size() - 2);
      QStringList path;
      bool valid = true;
      if (!inner.isEmpty()) {
        for (const QByteArray& part : inner.toByteArray().split('\\')) {
          const QString component = decode(part);
          if (component.isEmpty() || component.contains(QLatin1Char('\\'))) valid = false;
          path.append(component);
        }
      }
      if (valid) current = &ensureKey(keys, path);
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || current == nullptr) continue;
    const QString name = decode(line.first(eq));
    const QString text = decode(line.sliced(eq + 1));
    const QString folded = name.toCaseFolded();
    bool merged = false;
    for (Value& v : current->values) {
      if (v.name.toCaseFolded() == folded) {
        v.text = text;
        merged = true;
        break;
      }
    }
    if (!merged) current->values.push_back(Value{name, text});
  }
  return keys;
}

QByteArray YqProfileFile::serialize(const Keys& keys) {
  QByteArray out("; yqhost profile: option values by key. Rewritten on every change.\n");
  auto writeValues = [&out](const Key& key) {
    for (const Value& v : key.values) {
      out += encode(v.name);
      out += '=';
      out += encode(v.text);
      out += '\n';
    }
  };
  const auto root = keys.find(QString());
  if (root != keys.end()) writeValues(root->second);
  for (const auto& [folded, key] : keys) {
    if (key.path.isEmpty()) continue;
    QByteArrayList parts;
    for (const QString& component : key.path) parts.append(encode(component));
    out += "\n[";
    out += parts.join('\\');
    out += "]\n";
    writeValues(key);
  }
  return out;
}
