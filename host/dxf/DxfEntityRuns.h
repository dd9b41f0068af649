#pragma once
// The records of an ENTITIES section, or of a large BLOCK, read on several
// threads.
//
// The section is cut into runs of about `runBytes` bytes, each ending where a
// record starts (a "0" tag). Threads take the next run in file order, read its
// records into entities that are in no database, and keep them in the run.
// The main thread takes the runs back in file order (reading runs itself
// while the next one is not ready) and hands each entity to the database
// (DxfLoader), so that ids, handles and the drawing order are a one-thread
// load's.
//
// A worker never touches the database or the file's store: its context
// (DxfReadContext::setWorker) defers every record that needs them (a handle
// to resolve, a name the main thread has not resolved yet, a warning, an
// error), and the records of sequences and of classes that read themselves
// (POLYLINE, VERTEX, SEQEND, ATTRIB, CLASSES entries). The main thread reads a
// deferred record again from the file, as a one-thread load reads it.
//
// Where a run begins, a tag begins: ASCII tags are two lines each, so a line
// whose number has the parity of the section's first line is a group code;
// the cut is put at such a line that reads "0". Binary runs are cut where a
// walk over the tags from the previous cut finds a "0" tag.
//
// A run is the last when its records end before its bytes do: at ENDSEC (or
// SECTION, EOF; in a block also ENDBLK, BLOCK), at a tag that does not read,
// or at the end of the data.
// The one-thread reading goes on from there (`resume`), and gives the same
// error or structure as if it had read everything: a broken file fails with
// the message and line a one-thread load gives.
#include "DxfObjectReader.h"
#include "DxfTag.h"
#include "DxfTagReader.h"
#include "DxfTypeMap.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class YqDbDatabase;
class YqDbEntity;
class YqDbObject;

namespace yqdxf {

class DxfFilerStore;

// A block reference whose 66 says attributes follow.
bool attributesFollow(std::span<const DxfTag> tags, DxfFormat format);

// One record of a run as a worker read it.
struct DxfRunRecord {
  YqDbEntity* entity = nullptr;  // null: the main thread reads the record again
  const DxfTypeMap* map = nullptr;
  DxfRecordInfo info;
  uint64_t begin = 0;  // its "0" tag
  uint64_t end = 0;    // the next record's "0" tag
  uint32_t line = 0;   // ASCII line of its "0" tag
  bool attributesFollow = false;
};

struct DxfRun {
  uint64_t begin = 0;
  uint32_t line = 0;
  uint64_t end = 0;
  std::vector<DxfRunRecord> records;
  uint64_t maxHandle = 0;  // as DxfRecordPump::maxHandle, over the run's records
  bool done = false;
  // The section's entities end in this run; reading goes on at resume.
  bool last = false;
  uint64_t resume = 0;
  uint32_t resumeLine = 0;
};

// What the readers of every thread share; read-only while runs are read
// (but for `names`, which locks).
struct DxfRunSetup {
  const DxfTagReader* file = nullptr;  // the loader's reader of the whole file (copied)
  YqDbDatabase* db = nullptr;          // only to make the workers' contexts
  DxfFilerStore* store = nullptr;      // likewise
  std::string acadver;                 // the codec: as the HEADER gave it
  std::string codePage;
  const std::unordered_map<std::string, std::string>* classByDxfName = nullptr;
  DxfSharedNames* names = nullptr;
  bool inBlock = false;  // a BLOCK's entities: ENDBLK and BLOCK end them too
};

class DxfEntityRuns {
 public:
  // The section's records from `begin` (a record's "0" tag on ASCII line
  // `line`); `threads` readers in all, the calling thread one of them.
  DxfEntityRuns(const DxfRunSetup& setup, uint64_t begin, uint32_t line, unsigned threads,
                size_t runBytes);
  // Stops and joins the workers; deletes the entities no one took.
  ~DxfEntityRuns();
  DxfEntityRuns(const DxfEntityRuns&) = delete;
  DxfEntityRuns& operator=(const DxfEntityRuns&) = delete;

  // The next run in file order, read; null after the last. The run stays
  // valid until the next call. The caller takes entities by nulling them.
  // REQUIRES: the thread that made this object.
  DxfRun* next();

 private:
  struct Reader;
  // REQUIRES: m_mutex held.
  bool canMake() const;
  DxfRun* makeRun();
  uint64_t cutAfter(uint64_t begin, uint32_t line, uint32_t& endLine) const;
  void read(Reader& reader, DxfRun& run) const;
  void work();

  DxfRunSetup m_setup;
  // A copy of the loader's reader, taken before the workers start: the
  // loader's own moves on while they cut and read runs of this one.
  const DxfTagReader m_file;
  size_t m_runBytes;
  size_t m_maxAhead;
  uint64_t m_dataEnd;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::unique_ptr<DxfRun>> m_runs;  // made and not yet given back
  bool m_noMore = false;                       // no run is to be made
  bool m_stop = false;
  bool m_finished = false;                     // the last run was given back
  std::unique_ptr<DxfRun> m_given;
  uint64_t m_nextBegin;
  uint32_t m_nextLine;
  std::unique_ptr<Reader> m_mainReader;
  std::vector<std::thread> m_workers;
};

}  // namespace yqdxf
