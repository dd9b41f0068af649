/*
 * Keeps host settings in one INI file per profile under the user's config folder, in a
 * registry-like shape of keys and named values. A process-wide profile name, guarded by a mutex,
 * picks the file. GetCurrentProfileKeyEx opens that file at its root key, openSubKey descends by
 * backslash-separated paths relative to the open key, and the Get and Set calls read and write
 * values of the open key. Reads fall back to the caller's default when nothing is open, the value
 * is missing or its text does not parse; booleans are written as "true" or "false" and integers in
 * decimal.
 */
#include "CYqEdRegistry.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

#include "YqErrorStatus.h"
#include "YqProfileFile.h"

namespace {

// Longer names are refused by validProfileName.
constexpr qsizetype kMaxProfileNameLength = 200;

std::mutex g_profileMutex;
QString g_profileName = QStringLiteral("Default");  // REQUIRES: g_profileMutex is held

QString toQ(const YqString& s) { return QString::fromStdU16String(s); }

// The name becomes a file name, so "." and "..", slashes and control characters are refused to
// keep the file inside the profiles folder; "../x" fails on its slash.
bool validProfileName(const QString& name) {
  if (name.isEmpty() || name.size() > kMaxProfileNameLength) return false;
  if (name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (const QChar c : name)
    if (c == QLatin1Char('/') || c.category() == QChar::Other_Control) return false;
  return true;
}

// $XDG_CONFIG_HOME when set to an absolute path, else $HOME/.config; empty
// when neither names an absolute folder.
QString configHome() {
  const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored and the HOME fallback is used.
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
  const QString home = qEnvironmentVariable("HOME");
  if (home.isEmpty() || !QDir::isAbsolutePath(home)) return QString();
  return QDir::cleanPath(home + QStringLiteral("/.config"));
}

QString profilesFolder() {
  const QString base = configHome();
  // HOME=/home/u with no XDG_CONFIG_HOME gives /home/u/.config/yqhost/profiles.
  return base.isEmpty() ? QString() : base + QStringLiteral("/yqhost/profiles");
}

QString profileFile(const QString& folder) {
  // The name is read under the lock, since setCurrentProfileName may change it from another
  // thread.
  std::lock_guard<std::mutex> lock(g_profileMutex);
  return folder + QLatin1Char('/') + g_profileName + QStringLiteral(".ini");
}

// "A\B\C" -> {"A", "B", "C"}; nullopt for an empty path or an empty component.
std::optional<QStringList> splitKeyPath(const YqString& path) {
  if (path.empty()) return std::nullopt;
  // "A\\\\B" splits to "A", "", "B" and is refused, as is a path with a leading or trailing
  // backslash.
  const QStringList parts = toQ(path).split(QLatin1Char('\\'));
  for (const QString& part : parts)
    if (part.isEmpty()) return std::nullopt;
  return parts;
}

}  // namespace

struct CYqEdRegistry::Impl {
  // Set by GetCurrentProfileKeyEx and cleared by close; every value call checks it.
  std::shared_ptr<YqProfileFile> file;  // null while no key is open
  QStringList key;                      // path of the open key

  std::optional<QString> read(const YqString& name) const {
    if (!file) return std::nullopt;
    return file->value(key, toQ(name));
  }
  // Answers eNotApplicable while nothing is open; otherwise the file's own status.
  long write(const YqString& name, const QString& text) const {
    if (!file) return Yqx::eNotApplicable;
    return file->setValue(key, toQ(name), text);
  }
};

CYqEdRegistry::CYqEdRegistry() : m_impl(std::make_unique<Impl>()) {}

CYqEdRegistry::~CYqEdRegistry() = default;

long CYqEdRegistry::setCurrentProfileName(const YqString& name) {
  const QString q = toQ(name);
  // An invalid name leaves the current profile name unchanged.
  if (!validProfileName(q)) return Yqx::eInvalidInput;
  std::lock_guard<std::mutex> lock(g_profileMutex);
  g_profileName = q;
  return Yqx::eOk;
}

YqString CYqEdRegistry::currentProfileName() {
  std::lock_guard<std::mutex> lock(g_profileMutex);
  return g_profileName.toStdU16String();
}

YqString CYqEdRegistry::currentProfilePath() {
  const QString folder = profilesFolder();
  // Empty when no absolute config folder can be found.
  return folder.isEmpty() ? YqString() : profileFile(folder).toStdU16String();
}

long CYqEdRegistry::GetCurrentProfileKeyEx() {
  // Closing first means any failure below leaves the registry closed, not on the previous file.
  close();
  const QString folder = profilesFolder();
  if (folder.isEmpty()) return Yqx::eFileAccessErr;
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) return Yqx::eFileAccessErr;
  std::shared_ptr<YqProfileFile> file = YqProfileFile::forPath(profileFile(folder));
  // A failed refresh is returned as it is and the file is not kept.
  if (const Yqx::ErrorStatus es = file->refresh(); es != Yqx::eOk) return es;
  m_impl->file = std::move(file);
  // A freshly opened file starts at its root key.
  m_impl->key.clear();
  return Yqx::eOk;
}

long CYqEdRegistry::openSubKey(const YqString& path, bool create) {
  if (!m_impl->file) return Yqx::eNotApplicable;
  const std::optional<QStringList> parts = splitKeyPath(path);
  if (!parts) return Yqx::eInvalidInput;
  // Paths are relative to the open key: with "A" open, "B\\C" opens A, B, C.
  const QStringList full = m_impl->key + *parts;
  bool exists = false;
  if (const Yqx::ErrorStatus es = m_impl->file->hasKey(full, exists); es != Yqx::eOk) return es;
  if (!exists) {
    if (!create) return Yqx::eKeyNotFound;
    // Without create a missing key fails with eKeyNotFound; on every failure the open key stays as
    // it was.
    if (const Yqx::ErrorStatus es = m_impl->file->createKey(full); es != Yqx::eOk) return es;
  }
  m_impl->key = full;
  return Yqx::eOk;
}

bool CYqEdRegistry::isOpen() const { return m_impl->file != nullptr; }

void CYqEdRegistry::close() {
  m_impl->file.reset();
  m_impl->key.clear();
}

bool CYqEdRegistry::GetValueB(const YqString& name, bool defaultValue) {
  const std::optional<QString> text = m_impl->read(name);
  if (!text) return defaultValue;
  // "True", " 1 " and "-3" read as true, "0" and "FALSE" as false, and text like "yes" gives the
  // default.
  const QString t = text->trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const qlonglong n = t.toLongLong(&ok, 10);
  return ok ? n != 0 : defaultValue;
}

YqString CYqEdRegistry::GetValueS(const YqString& name, const YqString& defaultValue) {
  const std::optional<QString> text = m_impl->read(name);
  return text ? text->toStdU16String() : defaultValue;
}

int CYqEdRegistry::GetValueI(const YqString& name, int defaultValue) {
  const std::optional<QString> text = m_impl->read(name);
  if (!text) return defaultValue;
  bool ok = false;
  // Text that is not a whole decimal int, such as "12abc" or a value beyond int range, gives the
  // default.
  const int n = text->trimmed().toInt(&ok, 10);
  return ok ? n : defaultValue;
}

long CYqEdRegistry::SetValueB(const YqString& name, bool value) {
  return m_impl->write(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

long CYqEdRegistry::SetValueS(const YqString& name, const YqString& value) {
  return m_impl->write(name, toQ(value));
}

long CYqEdRegistry::SetValueI(const YqString& name, int value) {
  return m_impl->write(name, QString::number(value));
}
