/*
 * Exercises CYqEdRegistry, which keeps settings as sections of key=value lines in a per-profile
 * INI file. The file sits at XDG_CONFIG_HOME/yqhost/profiles/<profile>.ini, or under HOME/.config
 * when that variable is unset, empty or relative. A caller first opens the profile root with
 * GetCurrentProfileKeyEx, then moves to a backslash-separated section with openSubKey, then reads
 * or writes typed values. Writes reach the file at once, and reads pick up changes made by other
 * objects and other programs; failures come back as error codes while reads fall back to the given
 * default. The fixture gives each test its own configuration folder and restores the environment
 * and profile name afterwards.
 */
#include "CYqEdRegistry.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <iterator>
#include <ostream>
#include <optional>
#include <string>

#include "YqErrorStatus.h"

namespace {

// The section path the option tests use; the file stores it literally as the header
// [Dialogs\TextFinder\Options].
const YqString kOptions = u"Dialogs\\TextFinder\\Options";

// Returns nullopt for an unset variable, so putEnv can restore unset and empty differently.
std::optional<std::string> getEnv(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
}

void putEnv(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

// A missing or unreadable file reads as empty, and the equality checks compare against that.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written; Truncate drops any longer previous
// contents.
bool writeAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QString q(const YqString& s) { return QString::fromStdU16String(s); }

// Each test gets its own configuration folder through XDG_CONFIG_HOME.
class RegistryTest : public ::testing::Test {
 protected:
  // The old values are saved before XDG_CONFIG_HOME is pointed at the temporary folder. The
  // profile name is process-wide state reached through static calls, so it is reset to Default in
  // case an earlier test left another.
  void SetUp() override {
    ASSERT_TRUE(m_tmp.isValid());
    m_savedXdg = getEnv("XDG_CONFIG_HOME");
    m_savedHome = getEnv("HOME");
    setenv("XDG_CONFIG_HOME", configHome().toUtf8().constData(), 1);
    ASSERT_EQ(CYqEdRegistry::setCurrentProfileName(u"Default"), Yqx::eOk);
  }
  // HOME is restored as well because RegistryFolder overrides it, and the profile name goes back
  // to Default because ProfilesAreSeparateFiles changes it.
  void TearDown() override {
    putEnv("XDG_CONFIG_HOME", m_savedXdg);
    putEnv("HOME", m_savedHome);
    CYqEdRegistry::setCurrentProfileName(u"Default");
  }

  // These mirror the layout the registry is expected to use below the test's folder.
  QString configHome() const { return m_tmp.path() + QStringLiteral("/cfg"); }
  QString profilesDir() const { return configHome() + QStringLiteral("/yqhost/profiles"); }
  QString profileFile() const { return profilesDir() + QStringLiteral("/Default.ini"); }

  // Writes the profile file as another program would.
  void writeProfile(const QByteArray& data) {
    // Writes raw bytes without going through CYqEdRegistry, so tests control the exact file
    // contents.
    ASSERT_TRUE(QDir().mkpath(profilesDir()));
    ASSERT_TRUE(writeAll(profileFile(), data));
  }

  // Stops at the first failing step and returns its code, so a test sees why opening failed.
  static long openOptions(CYqEdRegistry& reg, const YqString& path = kOptions) {
    const long es = reg.GetCurrentProfileKeyEx();
    return es != Yqx::eOk ? es : reg.openSubKey(path);
  }

  QTemporaryDir m_tmp;
  std::optional<std::string> m_savedXdg, m_savedHome;
};

// Nothing has been written yet, so each getter returns whatever default it is given.
TEST_F(RegistryTest, AbsentValuesGiveTheDefaults) {
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg), Yqx::eOk);
  EXPECT_TRUE(reg.GetValueB(u"WholeWord", true));
  EXPECT_FALSE(reg.GetValueB(u"WholeWord", false));
  EXPECT_EQ(reg.GetValueI(u"Count", 42), 42);
  EXPECT_EQ(reg.GetValueS(u"Text", u"默认"), u"默认");
}

// Neither object caches values: a write by one is read back by the other immediately, in both
// directions.
TEST_F(RegistryTest, SecondObjectSeesWritesAtOnce) {
  CYqEdRegistry a, b;
  ASSERT_EQ(openOptions(a), Yqx::eOk);
  ASSERT_EQ(openOptions(b), Yqx::eOk);
  ASSERT_EQ(a.SetValueB(u"MatchCase", true), Yqx::eOk);
  EXPECT_TRUE(b.GetValueB(u"MatchCase", false));
  ASSERT_EQ(b.SetValueB(u"MatchCase", false), Yqx::eOk);
  EXPECT_FALSE(a.GetValueB(u"MatchCase", true));
}

TEST_F(RegistryTest, ValuesSurviveAllObjects) {
  {
    // The first object is destroyed before the second opens, so the values can only come from the
    // file.
    CYqEdRegistry reg;
    ASSERT_EQ(openOptions(reg), Yqx::eOk);
    ASSERT_EQ(reg.SetValueB(u"AddNoCheck", false), Yqx::eOk);
    ASSERT_EQ(reg.SetValueI(u"Width", -17), Yqx::eOk);
  }
  CYqEdRegistry again;
  ASSERT_EQ(openOptions(again), Yqx::eOk);
  EXPECT_FALSE(again.GetValueB(u"AddNoCheck", true));
  EXPECT_EQ(again.GetValueI(u"Width", 0), -17);
}

TEST_F(RegistryTest, WriteLeavesOnlyTheProfileFile) {
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg), Yqx::eOk);
  // Booleans are written as true and false, in write order, under a section header equal to the
  // key path. The writes must also leave no temporary or lock file beside the profile.
  ASSERT_EQ(reg.SetValueB(u"WholeWord", true), Yqx::eOk);
  ASSERT_EQ(reg.SetValueB(u"Accent", false), Yqx::eOk);
  const QByteArray text = readAll(profileFile());
  EXPECT_TRUE(text.contains("\n[Dialogs\\TextFinder\\Options]\nWholeWord=true\nAccent=false\n"))
      << text.constData();
  // No temporary or lock file stays behind.
  EXPECT_EQ(QDir(profilesDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList{QStringLiteral("Default.ini")});
}

struct SpellingCase {
  const char16_t* path;
  const char16_t* name;
  friend void PrintTo(const SpellingCase& c, std::ostream* os) {
    *os << q(c.path).toStdString() << " / " << q(c.name).toStdString();
  }
};

class RegistrySpelling : public RegistryTest, public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(RegistrySpelling, KeyPathsAndNamesIgnoreCase) {
  CYqEdRegistry writer;
  ASSERT_EQ(openOptions(writer), Yqx::eOk);
  ASSERT_EQ(writer.SetValueB(u"FullHalfForm", true), Yqx::eOk);

  CYqEdRegistry reader;
  ASSERT_EQ(reader.GetCurrentProfileKeyEx(), Yqx::eOk);
  // The false argument makes openSubKey report eKeyNotFound for an absent key, so the reader must
  // find the writer's section under another capitalisation. Its write then changes what the writer
  // reads, and the file keeps the writer's spelling.
  ASSERT_EQ(reader.openSubKey(GetParam().path, false), Yqx::eOk);
  EXPECT_TRUE(reader.GetValueB(GetParam().name, false));
  ASSERT_EQ(reader.SetValueB(GetParam().name, false), Yqx::eOk);
  EXPECT_FALSE(writer.GetValueB(u"FullHalfForm", true));
  // The first spelling of the key and the value is kept.
  const QByteArray text = readAll(profileFile());
  EXPECT_TRUE(text.contains("[Dialogs\\TextFinder\\Options]\nFullHalfForm=false\n"))
      << text.constData();
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistrySpelling,
                         ::testing::Values(SpellingCase{u"dialogs\\textfinder\\options", u"fullhalfform"},
                                           SpellingCase{u"DIALOGS\\TEXTFINDER\\OPTIONS", u"FULLHALFFORM"},
                                           SpellingCase{u"Dialogs\\textFinder\\Options", u"fullHalfForm"}));

TEST_F(RegistryTest, ChineseNamesAndValuesRoundTrip) {
  {
    CYqEdRegistry reg;
    ASSERT_EQ(openOptions(reg, u"对话框\\文字查找"), Yqx::eOk);
    ASSERT_EQ(reg.SetValueB(u"全字匹配", true), Yqx::eOk);
    ASSERT_EQ(reg.SetValueS(u"查找内容", u"门窗表 第1页"), Yqx::eOk);
  }
  // Names and values outside ASCII are stored as UTF-8, as the byte comparison checks.
  const QByteArray text = readAll(profileFile());
  EXPECT_TRUE(text.contains(QStringLiteral("[对话框\\文字查找]\n全字匹配=true\n").toUtf8()))
      << text.constData();

  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg, u"对话框\\文字查找"), Yqx::eOk);
  EXPECT_TRUE(reg.GetValueB(u"全字匹配", false));
  EXPECT_EQ(reg.GetValueS(u"查找内容", u""), u"门窗表 第1页");
}

TEST_F(RegistryTest, AwkwardCharactersRoundTrip) {
  // Names and values carry characters the INI format could read as separators, section brackets,
  // comments, escapes or trimmed blanks, plus line breaks and an empty name. Reopening the path in
  // another case as K=1\[K]\% must give each value back exactly, with the literal %41 not taken as
  // an escape.
  const YqString names[] = {u"a=b", u"x\\y", u"[sec]", u";c", u"#d", u" pad ", u"50%", u""};
  const YqString values[] = {u"1=2", u"line1\nline2\r\n", u"\\\\server\\share", u"[x]",
                             u"; not a comment", u"  two blanks  ", u"%41 stays", u"\t\"q\""};
  {
    CYqEdRegistry reg;
    ASSERT_EQ(openOptions(reg, u"k=1\\[k]\\%"), Yqx::eOk);
    for (size_t i = 0; i < std::size(names); ++i)
      ASSERT_EQ(reg.SetValueS(names[i], values[i]), Yqx::eOk) << i;
  }
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg, u"K=1\\[K]\\%"), Yqx::eOk);
  for (size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(reg.GetValueS(names[i], u"absent"), values[i]) << i;
}

TEST_F(RegistryTest, ReadsAFileWrittenByHand) {
  // The file holds a UTF-8 byte order mark, CRLF line ends, ; and # comment lines, and a key
  // before any section, which belongs to the profile root. Booleans accept 0 and TRUE, sections
  // that differ only in case are merged, and %3D and %0A in a value read back as = and a line
  // break.
  writeProfile(
      "\xEF\xBB\xBF; written by hand\r\n"
      "Top=7\r\n"
      "[Dialogs\\findent]\r\n"
      "# another comment\r\n"
      "EnlargeDisplayCheck=0\r\n"
      "OnlyCountSameAttribute=TRUE\r\n"
      "Name=a%3Db%0Ac\r\n"
      "[DIALOGS\\FINDENT]\r\n"
      "AddNoCheck=1\r\n");
  CYqEdRegistry reg;
  ASSERT_EQ(reg.GetCurrentProfileKeyEx(), Yqx::eOk);
  EXPECT_EQ(reg.GetValueI(u"Top", 0), 7);
  ASSERT_EQ(reg.openSubKey(u"Dialogs\\findent", false), Yqx::eOk);
  EXPECT_FALSE(reg.GetValueB(u"EnlargeDisplayCheck", true));
  EXPECT_TRUE(reg.GetValueB(u"OnlyCountSameAttribute", false));
  EXPECT_TRUE(reg.GetValueB(u"AddNoCheck", false));
  EXPECT_EQ(reg.GetValueS(u"Name", u""), u"a=b\nc");
}

TEST_F(RegistryTest, ChangesByAnotherProgramAreSeen) {
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg), Yqx::eOk);
  ASSERT_EQ(reg.SetValueB(u"Wildcards", false), Yqx::eOk);
  // The file is rewritten behind the object's back between two reads, and the next read must see
  // both the new value and a key it never wrote.
  writeProfile("[Dialogs\\TextFinder\\Options]\nWildcards=true\nExtra=x\n");
  EXPECT_TRUE(reg.GetValueB(u"Wildcards", false));
  EXPECT_EQ(reg.GetValueS(u"Extra", u""), u"x");
}

struct TypedCase {
  const char* stored;
  bool asBool;  // with default false
  int asInt;    // with default -1
  friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << '"' << c.stored << '"'; }
};

class RegistryTyped : public RegistryTest, public ::testing::WithParamInterface<TypedCase> {};

// The same stored text is read as bool, int and string, and the string always comes back
// unchanged.
TEST_P(RegistryTyped, ReadsTextAsTheRequestedType) {
  writeProfile(QByteArray("[K]\nv=") + GetParam().stored + "\n");
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg, u"K"), Yqx::eOk);
  EXPECT_EQ(reg.GetValueB(u"v", false), GetParam().asBool);
  EXPECT_EQ(reg.GetValueI(u"v", -1), GetParam().asInt);
  EXPECT_EQ(reg.GetValueS(u"v", u"?"), QString::fromUtf8(GetParam().stored).toStdU16String());
}

// true and False are read without regard to case. A whole number reads as that int, and as true
// unless it is 0. Text that is not a whole number, such as yes, 12abc or an empty value, gives
// both defaults. 99999999999 is too large for an int, so it gives the int default yet still reads
// as true.
INSTANTIATE_TEST_SUITE_P(Cases, RegistryTyped,
                         ::testing::Values(TypedCase{"true", true, -1}, TypedCase{"False", false, -1},
                                           TypedCase{"1", true, 1}, TypedCase{"0", false, 0},
                                           TypedCase{"-25", true, -25}, TypedCase{"yes", false, -1},
                                           TypedCase{"", false, -1}, TypedCase{"12abc", false, -1},
                                           TypedCase{"99999999999", true, -1}));

// Without GetCurrentProfileKeyEx no key is open: openSubKey fails, reads give defaults, writes
// fail, and no profile file is created.
TEST_F(RegistryTest, OpenSubKeyNeedsAnOpenProfileKey) {
  CYqEdRegistry reg;
  EXPECT_NE(reg.openSubKey(kOptions), Yqx::eOk);
  EXPECT_FALSE(reg.isOpen());
  EXPECT_TRUE(reg.GetValueB(u"WholeWord", true));
  EXPECT_NE(reg.SetValueB(u"WholeWord", false), Yqx::eOk);
  EXPECT_FALSE(QFile::exists(profileFile()));
}

class RegistryBadPath : public RegistryTest, public ::testing::WithParamInterface<const char16_t*> {};

// Empty paths, a bare backslash, a leading or trailing backslash and an empty segment between two
// backslashes are refused. The key opened before stays current.
TEST_P(RegistryBadPath, IsRefusedAndKeepsTheKey) {
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg), Yqx::eOk);
  ASSERT_EQ(reg.SetValueB(u"here", true), Yqx::eOk);
  EXPECT_NE(reg.openSubKey(GetParam()), Yqx::eOk);
  EXPECT_TRUE(reg.GetValueB(u"here", false));
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryBadPath,
                         ::testing::Values(u"", u"\\", u"\\A", u"A\\", u"A\\\\B"));

TEST_F(RegistryTest, SubKeysOpenRelativeToTheOpenKey) {
  CYqEdRegistry reg;
  ASSERT_EQ(reg.GetCurrentProfileKeyEx(), Yqx::eOk);
  // openSubKey resolves against the key currently open, so Dialogs followed by FinEntResult
  // reaches Dialogs\FinEntResult. With the default second argument missing keys are created, while
  // false reports eKeyNotFound.
  EXPECT_EQ(reg.openSubKey(u"Dialogs\\findent", false), Yqx::eKeyNotFound);
  ASSERT_EQ(reg.openSubKey(u"Dialogs"), Yqx::eOk);
  ASSERT_EQ(reg.openSubKey(u"FinEntResult"), Yqx::eOk);
  ASSERT_EQ(reg.SetValueB(u"EnlargeDisplayCheck", false), Yqx::eOk);

  CYqEdRegistry other;
  ASSERT_EQ(other.GetCurrentProfileKeyEx(), Yqx::eOk);
  ASSERT_EQ(other.openSubKey(u"dialogs", false), Yqx::eOk);  // parent made with the child
  ASSERT_EQ(other.openSubKey(u"finentresult", false), Yqx::eOk);
  EXPECT_FALSE(other.GetValueB(u"EnlargeDisplayCheck", true));
  // Opening the profile key again returns to the root.
  ASSERT_EQ(other.GetCurrentProfileKeyEx(), Yqx::eOk);
  EXPECT_TRUE(other.GetValueB(u"EnlargeDisplayCheck", true));
}

TEST_F(RegistryTest, ConfigFolderThatCannotBeCreated) {
  ASSERT_TRUE(writeAll(m_tmp.path() + QStringLiteral("/plainfile"), "x"));
  // XDG_CONFIG_HOME points below a regular file, so the folder cannot be made; opening the profile
  // fails and every later step either fails or returns its default.
  setenv("XDG_CONFIG_HOME", (m_tmp.path() + QStringLiteral("/plainfile/cfg")).toUtf8().constData(), 1);
  CYqEdRegistry reg;
  EXPECT_NE(reg.GetCurrentProfileKeyEx(), Yqx::eOk);
  EXPECT_FALSE(reg.isOpen());
  EXPECT_NE(reg.openSubKey(kOptions), Yqx::eOk);
  EXPECT_TRUE(reg.GetValueB(u"WholeWord", true));
  EXPECT_FALSE(reg.GetValueB(u"WholeWord", false));
  EXPECT_NE(reg.SetValueB(u"WholeWord", true), Yqx::eOk);
}

TEST_F(RegistryTest, ProfileFileThatIsNotAFile) {
  // A folder where the profile file should be makes GetCurrentProfileKeyEx fail, and reads fall
  // back to defaults.
  ASSERT_TRUE(QDir().mkpath(profileFile()));  // a folder in its place
  CYqEdRegistry reg;
  EXPECT_NE(reg.GetCurrentProfileKeyEx(), Yqx::eOk);
  EXPECT_FALSE(reg.isOpen());
  EXPECT_TRUE(reg.GetValueB(u"WholeWord", true));
}

TEST_F(RegistryTest, WriteBlockedByAnotherWriterChangesNothing) {
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg), Yqx::eOk);
  ASSERT_EQ(reg.SetValueB(u"SearchXref", true), Yqx::eOk);
  const QByteArray before = readAll(profileFile());

  // Holding <profile>.lock through QLockFile blocks the write, so SetValueB returns
  // eLockViolation. Both the stored value and the file bytes stay as before, and after unlock the
  // same write succeeds.
  QLockFile other(profileFile() + QStringLiteral(".lock"));
  ASSERT_TRUE(other.tryLock(0));
  EXPECT_EQ(reg.SetValueB(u"SearchXref", false), Yqx::eLockViolation);
  other.unlock();

  EXPECT_TRUE(reg.GetValueB(u"SearchXref", false));
  EXPECT_EQ(readAll(profileFile()), before);
  EXPECT_EQ(reg.SetValueB(u"SearchXref", false), Yqx::eOk);
  EXPECT_FALSE(reg.GetValueB(u"SearchXref", true));
}

TEST_F(RegistryTest, WriteAfterTheFolderVanishedFails) {
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg), Yqx::eOk);
  // The profiles folder is replaced by a plain file after the key was opened. The write fails and
  // the read gives the default, so the failed value is not kept in memory either.
  ASSERT_TRUE(QDir(profilesDir()).removeRecursively());
  ASSERT_TRUE(writeAll(profilesDir(), "not a folder"));
  EXPECT_NE(reg.SetValueB(u"WholeWord", true), Yqx::eOk);
  EXPECT_FALSE(reg.GetValueB(u"WholeWord", false));
}

class RegistryCorrupt : public RegistryTest, public ::testing::WithParamInterface<QByteArray> {};

// Unreadable contents are not an error: the key opens, reads give the defaults, and a write leaves
// a file that a new object reads back correctly.
TEST_P(RegistryCorrupt, GivesDefaultsAndIsRepairedByAWrite) {
  writeProfile(GetParam());
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg), Yqx::eOk);
  EXPECT_TRUE(reg.GetValueB(u"WholeWord", true));
  EXPECT_FALSE(reg.GetValueB(u"WholeWord", false));
  ASSERT_EQ(reg.SetValueB(u"WholeWord", false), Yqx::eOk);

  CYqEdRegistry again;
  ASSERT_EQ(openOptions(again), Yqx::eOk);
  EXPECT_FALSE(again.GetValueB(u"WholeWord", true));
}

// Cases: raw binary with NUL bytes, an unclosed section header, a doubled backslash in a section
// name followed by bytes that are not UTF-8, lines with no name or a bad percent escape, and
// 100000 opening brackets on one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryCorrupt,
    ::testing::Values(QByteArray("\x00\x01\x02\xff\xfe[\x00]==\n\x80\x81", 13),
                      QByteArray("[Dialogs\\TextFinder\\Options\nWholeWord=maybe\n"),
                      QByteArray("[Dialogs\\\\TextFinder]\nWholeWord=true\n[\xff\xfe]\nWholeWord"),
                      QByteArray("[Dialogs\\TextFinder\\Options]\nWholeWord\n=\n%%%=%zz\n"),
                      QByteArray(100000, '[')));

TEST_F(RegistryTest, GarbageAroundValidLinesKeepsThem) {
  // Unparsable lines are skipped without losing the valid ones around them, and the
  // MatchCase=false after the unclosed [broken line must not override true.
  writeProfile("\x01\x02garbage\n[Dialogs\\TextFinder\\Options]\nno equals sign\nMatchCase=true\n[broken\nMatchCase=false\n");
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg), Yqx::eOk);
  EXPECT_TRUE(reg.GetValueB(u"MatchCase", false));
}

struct FolderCase {
  const char* xdg;       // null: unset; "@": the test's absolute folder
  const char* expected;  // below the test's folder
};

class RegistryFolder : public RegistryTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(RegistryFolder, FollowsTheEnvironment) {
  const QString base = m_tmp.path();
  // HOME is set inside the test folder so the fallback path is predictable. The cases show an
  // unset, empty or relative XDG_CONFIG_HOME falling back to HOME/.config, and currentProfilePath
  // must name the file that the first write then creates.
  setenv("HOME", (base + QStringLiteral("/home")).toUtf8().constData(), 1);
  const char* xdg = GetParam().xdg;
  if (xdg == nullptr)
    unsetenv("XDG_CONFIG_HOME");
  else if (std::string(xdg) == "@")
    setenv("XDG_CONFIG_HOME", (base + QStringLiteral("/xdg")).toUtf8().constData(), 1);
  else
    setenv("XDG_CONFIG_HOME", xdg, 1);

  const QString expected = base + QLatin1String(GetParam().expected);
  EXPECT_EQ(q(CYqEdRegistry::currentProfilePath()), expected);
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg), Yqx::eOk);
  ASSERT_EQ(reg.SetValueB(u"WholeWord", true), Yqx::eOk);
  EXPECT_TRUE(QFile::exists(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryFolder,
    ::testing::Values(FolderCase{"@", "/xdg/yqhost/profiles/Default.ini"},
                      FolderCase{nullptr, "/home/.config/yqhost/profiles/Default.ini"},
                      FolderCase{"", "/home/.config/yqhost/profiles/Default.ini"},
                      FolderCase{"relative/cfg", "/home/.config/yqhost/profiles/Default.ini"}));

// Each profile name maps to its own file. A value written under Default is therefore absent after
// switching to 制图, and writing there creates 制图.ini beside Default.ini.
TEST_F(RegistryTest, ProfilesAreSeparateFiles) {
  {
    CYqEdRegistry reg;
    ASSERT_EQ(openOptions(reg), Yqx::eOk);
    ASSERT_EQ(reg.SetValueB(u"WholeWord", true), Yqx::eOk);
  }
  ASSERT_EQ(CYqEdRegistry::setCurrentProfileName(u"制图"), Yqx::eOk);
  EXPECT_EQ(CYqEdRegistry::currentProfileName(), u"制图");
  EXPECT_EQ(q(CYqEdRegistry::currentProfilePath()), profilesDir() + QStringLiteral("/制图.ini"));
  CYqEdRegistry reg;
  ASSERT_EQ(openOptions(reg), Yqx::eOk);
  EXPECT_FALSE(reg.GetValueB(u"WholeWord", false));
  ASSERT_EQ(reg.SetValueB(u"WholeWord", false), Yqx::eOk);
  EXPECT_TRUE(QFile::exists(profilesDir() + QStringLiteral("/制图.ini")));
}

class RegistryProfileName : public RegistryTest,
                            public ::testing::WithParamInterface<YqString> {};

TEST_P(RegistryProfileName, InvalidNameIsRefused) {
  // A refused name leaves the current profile at Default.
  EXPECT_NE(CYqEdRegistry::setCurrentProfileName(GetParam()), Yqx::eOk);
  EXPECT_EQ(CYqEdRegistry::currentProfileName(), u"Default");
}

// Refused names: empty, . and .., names holding a slash, a tab or an embedded NUL (the five-unit
// string), and one of 201 characters.
INSTANTIATE_TEST_SUITE_P(Cases, RegistryProfileName,
                         ::testing::Values(YqString(), YqString(u"."), YqString(u".."),
                                           YqString(u"a/b"), YqString(u"tab\there"),
                                           YqString(u"nul\0x", 5), YqString(201, u'x')));

}  // namespace
