// FindResultDb: the private folder and file, tables, and every row
// operation through a real SQLite file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "FindResultDb.h"
#include "FindResultFolder.h"
#include "StoreTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Fixture giving each test a freshly opened store with one table from testTable(); SetUp asserts
// both steps, so a test body never runs against a closed store or a missing table.
class FindResultDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(store.open());
    ASSERT_TRUE(store.createTable(table));
  }
  // Builds one row with a fixed entity type and the model space name; an id argument of 0 is
  // skipped, so that id stays default-constructed, as an unset container or outermost block would
  // be.
  static TextHit hit(int64_t id, YqStringView text, int64_t belong = 0, int64_t outermost = 0) {
    TextHit h;
    h.m_entType = 5;
    h.m_strSpaceName = u"模型";
    h.m_strTextForDis = YqString(text);
    if (id) h.m_id.setFromOldId(id);
    if (belong) h.m_idBelong.setFromOldId(belong);
    if (outermost) h.m_idOutermostBlk.setFromOldId(outermost);
    return h;
  }
  static YqDbObjectId oid(int64_t v) {
    YqDbObjectId id;
    id.setFromOldId(v);
    return id;
  }
  // Reads back every row of the fixture table; the result of selectAll is ignored, so a failed
  // read shows up as a short vector, and the tests index it in insertion order.
  std::vector<TextHit> rows() {
    std::vector<TextHit> out;
    store.selectAll(table, out);
    return out;
  }

  FindResultDb store;
  // Initialised before SetUp runs, so SetUp can create this table.
  const YqString table = testTable();
};

TEST(FindResultFolderTest, PrivateFolderInTmpdirRemovedWithTheStore) {
  const fs::path root = fs::temp_directory_path() / "yqfind-store-test";
  fs::remove_all(root);
  fs::create_directories(root);
  // std::getenv's pointer may not survive setenv, so its value is copied into a string before
  // TMPDIR is overridden.
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", root.c_str(), 1);
  std::string path, path2;
  {
    FindResultDb a, b;
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(b.open());  // a second host in the same folder gets its own file
    path = a.path();
    path2 = b.path();
    EXPECT_NE(path, path2);
    // Each store gets its own folder directly under TMPDIR, and both use the same file name inside
    // it, so the paths differ only in the folder.
    EXPECT_EQ(fs::path(path).filename(), "findResult_Temp.db");
    EXPECT_EQ(fs::path(path).parent_path().parent_path(), root);
    struct stat st {};
    ASSERT_EQ(stat(fs::path(path).parent_path().c_str(), &st), 0);
    // Masking with 0777 drops the file-type bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(a.createTable(testTable()));
    EXPECT_TRUE(fs::exists(path));
    a.close();
    // close removes the whole folder, not just the database file, and leaves the second store's
    // file in place.
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path()));
    EXPECT_TRUE(fs::exists(path2));  // b is untouched by a's close
  }
  // b went out of scope at the closing brace, so destroying a store also removes its folder.
  EXPECT_FALSE(fs::exists(fs::path(path2).parent_path()));
  if (old) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
  // TMPDIR is restored before tempRoot is read; with TMPDIR unset, tempRoot falls back to /tmp.
  EXPECT_EQ(FindResultFolder::tempRoot(), old ? saved : std::string("/tmp"));
  fs::remove_all(root);
}

// With TMPDIR naming a folder that cannot be created, open fails and the store stays closed, so
// later calls report failure: false, or -1 from countHits.
TEST(FindResultFolderTest, UnusableTemporaryFolderFailsTheOpen) {
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", "/nonexistent/yqfind", 1);
  FindResultDb store;
  EXPECT_FALSE(store.open());
  EXPECT_FALSE(store.isOpen());
  EXPECT_FALSE(store.createTable(testTable()));
  EXPECT_EQ(store.countHits(testTable(), YqDbObjectId()), -1);
  if (old) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
}

// TMPDIR pointed at a fresh folder for one test.
class ScratchTmpdir {
 public:
  // Wipes and recreates the scratch root, then points TMPDIR at it; the destructor undoes both
  // even when an assertion returns early from the test.
  explicit ScratchTmpdir(const char* name) : m_root(fs::temp_directory_path() / name) {
    fs::remove_all(m_root);
    fs::create_directories(m_root);
    const char* old = std::getenv("TMPDIR");
    m_had = old != nullptr;
    if (old) m_saved = old;
    setenv("TMPDIR", m_root.c_str(), 1);
  }
  ~ScratchTmpdir() {
    if (m_had) setenv("TMPDIR", m_saved.c_str(), 1);
    else unsetenv("TMPDIR");
    fs::remove_all(m_root);
  }
  const fs::path& root() const { return m_root; }

 private:
  fs::path m_root;
  // Tells an unset TMPDIR apart from an empty one, so the destructor can unset the variable
  // instead of setting it to an empty string.
  bool m_had = false;
  std::string m_saved;
};

// A signal that ends the process takes the store's folder with it: the
// folder holds every text of the drawing.
TEST(FindResultFolderTest, ASignalThatEndsTheProcessRemovesTheFolder) {
  ScratchTmpdir tmp("yqfind-signal-test");
  // Each signal runs in its own child so the parent survives; the child sends its folder path
  // through the pipe before raising the signal.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      FindResultDb store;
      // Distinct exit codes show which step failed when the child ends normally; _exit skips
      // destructors and atexit handlers, so only the signal path can remove the folder.
      if (!store.open() || !store.createTable(testTable())) _exit(2);
      const std::string folder = fs::path(store.path()).parent_path().string() + "\n";
      if (write(fds[1], folder.data(), folder.size()) != static_cast<ssize_t>(folder.size())) _exit(3);
      close(fds[1]);
      // The parent expects the child to die by this same signal, so the store's handling must
      // remove the folder and then let the default action end the process.
      raise(sig);
      _exit(4);  // not reached
    }
    // Closing the parent's write end lets read see end of file if the child dies without writing,
    // instead of blocking.
    close(fds[1]);
    std::string folder;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') folder += c;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << ", exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig);
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(fs::exists(folder)) << folder;
  }
  // After all three signals nothing may remain under the scratch root.
  EXPECT_TRUE(fs::is_empty(tmp.root()));
}

// A signal the process ignores does not take the store away from it.
TEST(FindResultFolderTest, AnIgnoredSignalLeavesTheStore) {
  ScratchTmpdir tmp("yqfind-ignored-signal-test");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGHUP is ignored before the store opens, so raising it must leave the file and table in
    // place; exit code 5 means they were gone.
    signal(SIGHUP, SIG_IGN);
    FindResultDb store;
    if (!store.open() || !store.createTable(testTable())) _exit(2);
    raise(SIGHUP);
    _exit(fs::exists(store.path()) && store.tableExists(testTable()) == 1 ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// After a crash or SIGKILL the next store removes the folders of dead
// processes of this user, and nothing else.
TEST(FindResultFolderTest, LeftoversOfDeadProcessesAreRemovedAtTheNextOpen) {
  ScratchTmpdir tmp("yqfind-leftover-test");
  // A child that exits at once and is reaped gives a pid with no running process behind it.
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  // Each fake folder holds a file with the store's file name, so whether a folder was removed is
  // checked through that file.
  auto folderWithFile = [&](const std::string& name) {
    const fs::path p = tmp.root() / name;
    fs::create_directories(p);
    std::ofstream(p / FindResultFolder::kFileName) << "texts";
    return p;
  };
  // Only the first name pairs the expected prefix with a dead pid; the others use a live pid
  // (getppid), no pid at all, or another prefix.
  const fs::path leftover = folderWithFile("yqfind-" + std::to_string(dead) + "-a1b2c3");
  const fs::path running = folderWithFile("yqfind-" + std::to_string(getppid()) + "-a1b2c3");
  const fs::path unnamed = folderWithFile("yqfind-a1b2c3");
  const fs::path other = folderWithFile("notours-" + std::to_string(dead) + "-a1b2c3");
  const fs::path target = folderWithFile("link-target");
  // A symlink named like a dead process's folder points at a real folder; its target must not be
  // emptied through the link.
  const fs::path link = tmp.root() / ("yqfind-" + std::to_string(dead) + "-link00");
  fs::create_directory_symlink(target, link);

  FindResultDb store;
  ASSERT_TRUE(store.open());
  EXPECT_FALSE(fs::exists(leftover));
  for (const fs::path& kept : {running, unnamed, other, target}) EXPECT_TRUE(fs::exists(kept / FindResultFolder::kFileName)) << kept;
  EXPECT_TRUE(fs::is_symlink(link));
  // A second pass over the root finds nothing to remove.
  EXPECT_EQ(FindResultFolder::removeLeftovers(tmp.root().string()), 0);
}

// createTable refuses a table that exists; tableExists reports 1 or 0, and an empty name gives 0.
// After a drop the same name can be created again, and it starts with no rows.
TEST_F(FindResultDbTest, TablesAreCreatedOnceAndDropped) {
  EXPECT_EQ(store.tableExists(table), 1);
  EXPECT_FALSE(store.createTable(table));  // exists already
  EXPECT_EQ(store.tableExists(testTable(1)), 0);
  EXPECT_EQ(store.tableExists(u""), 0);
  EXPECT_TRUE(store.dropTable(table));
  EXPECT_EQ(store.tableExists(table), 0);
  EXPECT_TRUE(store.createTable(table));
  EXPECT_EQ(store.rowCount(table), 0);
}

// Each name fails the name check: it is empty, carries SQL, has the wrong length, uses uppercase
// hex, or has trailing text. The operation then fails before any SQL runs, which the fixture table
// surviving the DROP attempt confirms.
TEST_F(FindResultDbTest, OnlyGeneratedTableNamesReachAStatement) {
  for (YqStringView bad : {u"", u"x; DROP TABLE t", u"table_0123", u"table_0123456789ABCDEF0123456789abcdef",
                           u"table_0123456789abcdef0123456789abcdef; --"}) {
    const YqString name(bad);
    EXPECT_FALSE(store.createTable(name));
    EXPECT_EQ(store.tableExists(name), 0);
    EXPECT_FALSE(store.insertHits(name, {hit(1, u"a")}));
    EXPECT_EQ(store.countHits(name, oid(1)), -1);
    std::vector<TextHit> out;
    EXPECT_FALSE(store.selectByText(name, u"a", {}, out));
  }
  EXPECT_EQ(store.tableExists(table), 1);
}

// After close every call fails: counts report -1, not 0, so a closed store is never mistaken for
// an empty table. The output vector is left empty.
TEST_F(FindResultDbTest, ClosedStoreFailsEveryOperation) {
  store.close();
  std::vector<TextHit> out;
  YqDbObjectId id;
  EXPECT_FALSE(store.isOpen());
  EXPECT_TRUE(store.path().empty());
  EXPECT_EQ(store.countHits(table, oid(1)), -1);
  EXPECT_EQ(store.rowCount(table), -1);
  EXPECT_FALSE(store.insertHits(table, {hit(1, u"a")}));
  EXPECT_FALSE(store.deleteObjectHits(table, oid(1)));
  EXPECT_FALSE(store.updateHit(table, oid(1), hit(1, u"a")));
  EXPECT_FALSE(store.selectById(table, oid(1), out));
  EXPECT_FALSE(store.selectByText(table, u"a", {}, out));
  EXPECT_FALSE(store.selectOutermostBlock(table, oid(1), id));
  EXPECT_FALSE(store.setLayerHidden(table, oid(1), true));
  EXPECT_FALSE(store.execute("SELECT 1;"));
  EXPECT_TRUE(out.empty());
  // Reopening starts from an empty file.
  ASSERT_TRUE(store.open());
  // The old file went with close, so the table made in SetUp is gone.
  EXPECT_EQ(store.tableExists(table), 0);
}

TEST_F(FindResultDbTest, CountHitsCountsRowsOfTheObject) {
  ASSERT_TRUE(store.insertHits(table, {hit(1, u"a"), hit(1, u"b"), hit(2, u"c")}));
  EXPECT_EQ(store.countHits(table, oid(1)), 2);
  EXPECT_EQ(store.countHits(table, oid(2)), 1);
  EXPECT_EQ(store.countHits(table, oid(3)), 0);
}

// With a container filter, only hits whose m_idBelong equals it are written: belongs 10, 11, 10
// keep "a" and "c".
TEST_F(FindResultDbTest, InsertWithFilterWritesOnlyRowsOfThatContainer) {
  ASSERT_TRUE(store.insertHits(table, {hit(1, u"a", 10), hit(2, u"b", 11), hit(3, u"c", 10)}, oid(10)));
  const std::vector<TextHit> r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].m_strTextForDis, u"a");
  EXPECT_EQ(r[1].m_strTextForDis, u"c");
  // Nothing left after the filter: nothing written, and success.
  EXPECT_TRUE(store.insertHits(table, {hit(4, u"d", 12)}, oid(10)));
  EXPECT_TRUE(store.insertHits(table, {}));
  EXPECT_EQ(store.rowCount(table), 2);
}

TEST_F(FindResultDbTest, SingleAndMultiRowInsertsWriteTheSameRows) {
  std::vector<TextHit> hits;
  // Two full multi-row statements plus a remainder of 17 rows. The modulo values make some
  // container ids 0 (unset), and the matrix entry and index vary per row to check that those
  // columns are stored.
  for (int i = 0; i < 2 * FindResultDb::kRowsPerStatement + 17; ++i) {
    TextHit h = hit(i + 1, u"t" + yq::fromUtf8(std::to_string(i)), i % 7, i % 3);
    h.m_mat.entry[0][3] = i * 0.25;
    h.m_nIndex = i;
    hits.push_back(h);
  }
  store.setInsertMode(FindResultDb::InsertMode::kSingleRow);
  ASSERT_TRUE(store.insertHits(table, hits));
  const YqString other = testTable(1);
  ASSERT_TRUE(store.createTable(other));
  store.setInsertMode(FindResultDb::InsertMode::kMultiRow);
  ASSERT_TRUE(store.insertHits(other, hits));
  // The same hits through both insert modes must produce identical table contents.
  EXPECT_EQ(tableLines(store, table), tableLines(store, other));
  EXPECT_EQ(store.rowCount(other), static_cast<int64_t>(hits.size()));
}

// A failing row rolls back the whole call: the table keeps no partial rows.
TEST_F(FindResultDbTest, FailedInsertLeavesNoRows) {
  // The trigger aborts any insert whose text is 'bad', so a failure can be placed at a chosen row.
  ASSERT_TRUE(store.execute("CREATE TRIGGER refuse BEFORE INSERT ON " + yq::toUtf8(table) +
                            " WHEN NEW.m_strTextForDis = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  std::vector<TextHit> many(FindResultDb::kRowsPerStatement + 50, hit(1, u"good"));
  // Index 10 falls inside the first multi-row statement. size-2 equals kRowsPerStatement+48, which
  // lies in the 50-row remainder written after the full statements.
  for (size_t bad : {size_t{10}, many.size() - 2}) {  // in a multi-row statement, in the rest
    std::vector<TextHit> rows = many;
    rows[bad].m_strTextForDis = u"bad";
    for (auto mode : {FindResultDb::InsertMode::kSingleRow, FindResultDb::InsertMode::kMultiRow}) {
      store.setInsertMode(mode);
      EXPECT_FALSE(store.insertHits(table, rows));
      EXPECT_EQ(store.rowCount(table), 0);
    }
  }
  // A successful insert after the failures shows no transaction was left open.
  EXPECT_TRUE(store.insertHits(table, {hit(1, u"good")}));
  EXPECT_EQ(store.rowCount(table), 1);
}

// Rows are removed when the id, container or outermost block equals 5, so "own", "inside" and
// "deep" go and only "other" (9, 9) stays.
TEST_F(FindResultDbTest, DeleteObjectHitsRemovesObjectContainerAndOutermostRows) {
  ASSERT_TRUE(store.insertHits(table, {hit(5, u"own"), hit(6, u"inside", 5, 9), hit(7, u"deep", 8, 5),
                                       hit(8, u"other", 9, 9)}));
  EXPECT_TRUE(store.deleteObjectHits(table, oid(5)));
  const std::vector<TextHit> r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].m_strTextForDis, u"other");
}

// updateHit rewrites the row with the same key (object, index, container
// path, kind, sub-kind, hyperlink number) and no other row of the object.
TEST_F(FindResultDbTest, UpdateHitRewritesOnlyTheRowWithItsKey) {
  // All three rows belong to object 5 and differ only by entity type or container. Comparing whole
  // rows shows the changed mark and matrix round-trip and the other two rows are untouched.
  TextHit text = hit(5, u"old");
  TextHit link = hit(5, u"http://old");
  link.m_entType = 7;
  TextHit inBlock = hit(5, u"old", 20, 20);
  ASSERT_TRUE(store.insertHits(table, {text, link, inBlock}));
  TextHit changed = text;
  changed.m_strTextForDis = u"new";
  changed.m_FilteredInvisible = 4;
  changed.m_mat.entry[0][3] = 7.5;
  ASSERT_TRUE(store.updateHit(table, oid(5), changed));
  std::vector<TextHit> r = rows();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], changed);
  EXPECT_EQ(r[1], link);
  EXPECT_EQ(r[2], inBlock);
}

// Only rows whose own id is 5 are swapped; the row with id 6 stays even though its container is 5.
// The new rows end up after the kept one.
TEST_F(FindResultDbTest, ReplaceObjectHitsSwapsEveryRowOfTheObject) {
  ASSERT_TRUE(store.insertHits(table, {hit(5, u"a", 20, 21), hit(6, u"keep", 5, 5), hit(5, u"b", 30, 31)}));
  ASSERT_TRUE(store.replaceObjectHits(table, oid(5), {hit(5, u"c", 20, 21), hit(5, u"d", 30, 31)}));
  std::vector<std::string> texts;
  for (const TextHit& h : rows()) texts.push_back(yq::toUtf8(h.m_strTextForDis));
  EXPECT_EQ(texts, (std::vector<std::string>{"keep", "c", "d"}));
}

// Removed: 5's own row with no container, and every row whose container or outermost block is 5.
// Kept: the row of 5 nested in container 10, and the unrelated row. The new row is appended last.
TEST_F(FindResultDbTest, ReplaceTopLevelHitsSwapsEverythingBelowTheEntity) {
  ASSERT_TRUE(store.insertHits(table, {hit(5, u"own link"), hit(6, u"attr", 5, 5), hit(7, u"deep", 8, 5),
                                       hit(9, u"else", 10, 10), hit(5, u"in other", 10, 10)}));
  ASSERT_TRUE(store.replaceTopLevelHits(table, oid(5), {hit(6, u"attr2", 5, 5)}));
  std::vector<std::string> texts;
  for (const TextHit& h : rows()) texts.push_back(yq::toUtf8(h.m_strTextForDis));
  EXPECT_EQ(texts, (std::vector<std::string>{"else", "in other", "attr2"}));
}

TEST_F(FindResultDbTest, SelectByIdAndOutermost) {
  ASSERT_TRUE(store.insertHits(table, {hit(5, u"a", 20, 21), hit(6, u"b", 20, 22), hit(5, u"c")}));
  std::vector<TextHit> out;
  EXPECT_TRUE(store.selectById(table, oid(5), out));
  EXPECT_EQ(out.size(), 2u);
  out.clear();
  // selectById returns false when no row matches.
  EXPECT_FALSE(store.selectById(table, oid(99), out));
  YqDbObjectId outer;
  EXPECT_TRUE(store.selectOutermostBlock(table, oid(20), outer));
  // Both rows with container 20 match; the single-value lookup keeps the outermost block of the
  // last one read.
  EXPECT_EQ(outer, oid(22));  // the last row wins
  EXPECT_FALSE(store.selectOutermostBlock(table, oid(99), outer));
  std::vector<YqDbObjectId> all;
  EXPECT_TRUE(store.selectOutermostBlocks(table, oid(20), all));
  EXPECT_EQ(all, (std::vector<YqDbObjectId>{oid(21), oid(22)}));
}

// Selected ids match a row by its own id, its container or its outermost block: ids 7 and 1 pick
// rows 1, 2 and 3. A null id in the list matches nothing.
TEST_F(FindResultDbTest, SelectByTextLimitedToSelectedObjects) {
  ASSERT_TRUE(store.insertHits(table, {hit(1, u"door"), hit(2, u"door", 7, 9), hit(3, u"door", 8, 7),
                                       hit(4, u"door", 5, 5), hit(5, u"window")}));
  const std::vector<YqDbObjectId> ids{oid(7), oid(1), YqDbObjectId()};
  for (int pass = 0; pass < 2; ++pass) {  // the selection of one query does not stay for the next
    std::vector<TextHit> out;
    ASSERT_TRUE(store.selectByText(table, u"door", {}, out, &ids));
    std::vector<int64_t> got;
    for (const TextHit& h : out) got.push_back(h.m_id.asOldId());
    EXPECT_EQ(got, (std::vector<int64_t>{1, 2, 3}));
    out.clear();
    const std::vector<YqDbObjectId> other{oid(5)};
    ASSERT_TRUE(store.selectByText(table, u"door", {}, out, &other));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].m_id, oid(4));
  }
}

// Hiding layer 50 adds 4 to the mark of each row on it (1 becomes 5, 2 becomes 6) and leaves layer
// 51 at 0; unhiding returns the old marks.
TEST_F(FindResultDbTest, LayerHiddenMarkFollowsTheLayerAndKeepsOtherMarks) {
  TextHit a = hit(1, u"a"), b = hit(2, u"b"), c = hit(3, u"c");
  a.m_layerId = b.m_layerId = oid(50);
  c.m_layerId = oid(51);
  a.m_FilteredInvisible = 1;
  b.m_FilteredInvisible = 2;
  ASSERT_TRUE(store.insertHits(table, {a, b, c}));
  ASSERT_TRUE(store.setLayerHidden(table, oid(50), true));
  std::vector<TextHit> r = rows();
  EXPECT_EQ(r[0].m_FilteredInvisible, 5);
  EXPECT_EQ(r[1].m_FilteredInvisible, 6);
  EXPECT_EQ(r[2].m_FilteredInvisible, 0);
  ASSERT_TRUE(store.setLayerHidden(table, oid(50), false));
  r = rows();
  EXPECT_EQ(r[0].m_FilteredInvisible, 1);
  EXPECT_EQ(r[1].m_FilteredInvisible, 2);
}

TEST_F(FindResultDbTest, SyncFilteredInvisibleWritesRowsThatDiffer) {
  ASSERT_TRUE(store.insertHits(table, {hit(1, u"a"), hit(2, u"b"), hit(3, u"c")}));
  // Each map value pairs a wanted mark (first) with a slot the call fills with the stored mark it
  // read (second).
  std::map<YqDbObjectId, std::pair<int32_t, int32_t>> values{{oid(1), {4, 0}}, {oid(2), {0, 0}}, {oid(3), {6, 0}}};
  ASSERT_TRUE(store.syncFilteredInvisible(table, values));
  const std::vector<TextHit> r = rows();
  EXPECT_EQ(r[0].m_FilteredInvisible, 4);
  EXPECT_EQ(r[1].m_FilteredInvisible, 0);
  EXPECT_EQ(r[2].m_FilteredInvisible, 6);
  EXPECT_EQ(values[oid(1)].second, 0);  // the stored value as read
}

// A step that fails rolls the whole update back.
TEST_F(FindResultDbTest, FailedInvisibilityUpdateIsRolledBack) {
  ASSERT_TRUE(store.insertHits(table, {hit(1, u"a"), hit(2, u"b"), hit(3, u"c")}));
  // The trigger aborts the update of row 3. Rows updated before it must be rolled back with it.
  ASSERT_TRUE(store.execute("CREATE TRIGGER refuse BEFORE UPDATE ON " + yq::toUtf8(table) +
                            " WHEN NEW.m_id = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  std::map<YqDbObjectId, std::pair<int32_t, int32_t>> values{{oid(1), {4, 0}}, {oid(2), {4, 0}}, {oid(3), {4, 0}}};
  EXPECT_FALSE(store.syncFilteredInvisible(table, values));
  for (const TextHit& h : rows()) EXPECT_EQ(h.m_FilteredInvisible, 0);
  // The connection is usable afterwards (no transaction left open).
  EXPECT_TRUE(store.execute("DROP TRIGGER refuse;"));
  EXPECT_TRUE(store.syncFilteredInvisible(table, values));
  for (const TextHit& h : rows()) EXPECT_EQ(h.m_FilteredInvisible, 4);
}

TEST_F(FindResultDbTest, ScalarQueryGivesTheLastRowsFirstColumn) {
  std::string out;
  // queryScalar keeps overwriting out, so with two result rows the last one's first column ("2")
  // remains.
  EXPECT_TRUE(store.queryScalar("SELECT 1 UNION ALL SELECT 2;", out));
  EXPECT_EQ(out, "2");
  EXPECT_FALSE(store.queryScalar("SELECT FROM nothing", out));
  EXPECT_FALSE(store.execute(""));
  EXPECT_FALSE(store.execute("not sql"));
}

}  // namespace
