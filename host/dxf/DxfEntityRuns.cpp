#include "DxfEntityRuns.h"

#include "DxfReadContext.h"
#include "DxfRecordPump.h"
#include "DxfTextCodec.h"
#include "DxfTypeMap.h"
#include "YqDbBlockReference.h"
#include "YqDbEntity.h"
#include "YqDbFiling.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>

namespace yqdxf {
namespace {

// Records a worker leaves to the main thread whatever they hold: sequences
// (their parts go onto the head record) and the ends of the section.
bool sequencePart(std::string_view type) {
  return type == "POLYLINE" || type == "VERTEX" || type == "SEQEND" || type == "ATTRIB";
}

bool endsEntities(std::string_view type, bool inBlock) {
  return type == "ENDSEC" || type == "SECTION" || type == "EOF" ||
         (inBlock && (type == "ENDBLK" || type == "BLOCK"));
}

// An ASCII group-code line that certainly reads as code 0: blanks, zeros,
// blanks, an optional CR.
bool isCodeZeroLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  const size_t digits = i;
  while (i < line.size() && line[i] == '0') ++i;
  if (i == digits) return false;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return i == line.size();
}

// Line ends in [p, end), eight bytes at a time: a byte of w ^ 0x0A.. is zero
// where w holds '\n', and ((x & 0x7F) + 0x7F) | x has its top bit clear just
// for a zero byte x; those top bits, moved to the bytes' low bits, are summed
// by one multiplication (at most 8, no carry between bytes).
uint64_t countLineEnds(const char* p, const char* end) {
  constexpr uint64_t kOnes7F = 0x7F7F7F7F7F7F7F7FULL, kNewlines = 0x0A0A0A0A0A0A0A0AULL;
  constexpr uint64_t kOnes01 = 0x0101010101010101ULL;
  uint64_t n = 0;
  for (; end - p >= 8; p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    const uint64_t x = w ^ kNewlines;
    const uint64_t zeros = ~(((x & kOnes7F) + kOnes7F) | x | kOnes7F) >> 7;
    n += (zeros * kOnes01) >> 56;
  }
  for (; p < end; ++p) n += *p == '\n';
  return n;
}

}  // namespace

bool attributesFollow(std::span<const DxfTag> tags, DxfFormat format) {
  for (const DxfTag& t : tags) {
    if (t.code == 66) {
      int64_t v = 0;
      return toInt(t, format, v) && v != 0;
    }
    if (t.code >= 1000) break;
  }
  return false;
}

// One thread's reading state: a worker context with its own codec (a codec
// is not shared between threads), its own reader, and its own place in the
// database's object memory.
struct DxfEntityRuns::Reader {
  Reader(const DxfRunSetup& setup, DxfFormat format)
      : ctx(*setup.db, *setup.store, format), reader(ctx), memory(*setup.db) {
    std::string why;
    codec = DxfTextCodec::forHeader(setup.acadver, setup.codePage, &why, format);
    ctx.setWorker();
    if (codec) ctx.setCodec(&*codec);
    reader.shareNames(setup.names);
  }
  std::optional<DxfTextCodec> codec;
  DxfReadContext ctx;
  DxfObjectReader reader;
  yqdbfiling::ObjectMemory memory;
};

DxfEntityRuns::DxfEntityRuns(const DxfRunSetup& setup, uint64_t begin, uint32_t line,
                             unsigned threads, size_t runBytes)
    : m_setup(setup),
      m_file(*setup.file),
      m_runBytes(std::max<size_t>(runBytes, 1)),
      m_maxAhead(4 * std::max(threads, 1u)),
      m_dataEnd(m_file.data().size()),
      m_nextBegin(begin),
      m_nextLine(line),
      m_mainReader(std::make_unique<Reader>(setup, m_file.format())) {
  // Threads the system refuses are done without: the calling thread reads
  // every run that no worker takes.
  try {
    for (unsigned i = 1; i < threads; ++i) m_workers.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
  }
}

DxfEntityRuns::~DxfEntityRuns() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  for (std::thread& t : m_workers) t.join();
  for (auto& run : m_runs)
    for (DxfRunRecord& r : run->records) delete r.entity;
  if (m_given)
    for (DxfRunRecord& r : m_given->records) delete r.entity;
}

bool DxfEntityRuns::canMake() const {
  return !m_noMore && !m_stop && m_runs.size() < m_maxAhead;
}

DxfRun* DxfEntityRuns::makeRun() {
  auto run = std::make_unique<DxfRun>();
  run->begin = m_nextBegin;
  run->line = m_nextLine;
  run->end = cutAfter(m_nextBegin, m_nextLine, m_nextLine);
  m_nextBegin = run->end;
  if (run->end >= m_dataEnd) m_noMore = true;
  m_runs.push_back(std::move(run));
  return m_runs.back().get();
}

uint64_t DxfEntityRuns::cutAfter(uint64_t begin, uint32_t line, uint32_t& endLine) const {
  const std::string_view data = m_file.data();
  if (m_dataEnd - begin <= m_runBytes) return m_dataEnd;
  if (m_file.format() == DxfFormat::Binary) {
    DxfTagReader walk = m_file.part(begin, 0, m_dataEnd);
    DxfTag tag;
    while (walk.next(tag))
      if (tag.code == 0 && tag.offset >= begin + m_runBytes) return tag.offset;
    return m_dataEnd;
  }
  // The first line start at or after begin + runBytes, then on to a group-code
  // line that reads 0.
  const char* base = data.data();
  const auto* nl = static_cast<const char*>(std::memchr(base + begin + m_runBytes, '\n',
                                                        m_dataEnd - begin - m_runBytes));
  if (!nl) return m_dataEnd;
  uint64_t at = static_cast<uint64_t>(nl - base) + 1;
  uint64_t lines = countLineEnds(base + begin, base + at);
  for (;;) {
    if (at >= m_dataEnd) return m_dataEnd;
    const auto* eol = static_cast<const char*>(std::memchr(base + at, '\n', m_dataEnd - at));
    if (!eol) return m_dataEnd;
    const uint64_t next = static_cast<uint64_t>(eol - base) + 1;
    if (lines % 2 == 0 && isCodeZeroLine(data.substr(at, next - 1 - at))) {
      endLine = line + static_cast<uint32_t>(lines);
      return at;
    }
    at = next;
    ++lines;
  }
}

void DxfEntityRuns::read(Reader& r, DxfRun& run) const {
  const DxfFormat format = m_file.format();
  DxfRecordPump pump(m_file.part(run.begin, run.line, run.end));
  struct NoteHandles {
    DxfRun& run;
    const DxfRecordPump& pump;
    ~NoteHandles() { run.maxHandle = pump.maxHandle(); }
  } noteHandles{run, pump};
  for (;;) {
    const uint64_t at = pump.nextOffset();
    const uint32_t atLine = pump.nextLine();
    if (!pump.next()) {
      if (pump.failed() || run.end >= m_dataEnd) {
        run.last = true;
        run.resume = at;
        run.resumeLine = atLine;
      }
      return;
    }
    const std::string_view type = pump.type();
    if (endsEntities(type, m_setup.inBlock)) {
      run.last = true;
      run.resume = pump.begin();
      run.resumeLine = pump.head().line;
      return;
    }
    DxfRunRecord rec;
    rec.begin = pump.begin();
    rec.end = pump.end();
    rec.line = pump.head().line;
    const bool custom = !DxfTypeMap::byName(type, DxfMapKind::Entity) &&
                        m_setup.classByDxfName->count(std::string(type)) != 0;
    if (!sequencePart(type) && !custom && r.codec) {
      const auto tags = pump.tags();
      r.ctx.startRecord();
      const DxfTypeMap* map = nullptr;
      YqDbObject* obj = nullptr;
      {
        yqdbfiling::ObjectMemory::Scope inDatabaseMemory(r.memory);
        obj = DxfObjectReader::create(type, DxfMapKind::Entity, tags, format, map);
      }
      auto* ent = YqDbEntity::cast(obj);
      if (ent && r.reader.read(map, *ent, tags, rec.info) && !r.ctx.deferred()) {
        rec.entity = ent;
        rec.map = map;
        rec.attributesFollow = YqDbBlockReference::cast(ent) && attributesFollow(tags, format);
      } else {
        delete obj;
        rec.info = DxfRecordInfo();
      }
    }
    run.records.push_back(rec);
  }
}

void DxfEntityRuns::work() {
  Reader reader(m_setup, m_file.format());
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_stop || canMake(); });
    if (m_stop) return;
    DxfRun* run = makeRun();
    lock.unlock();
    read(reader, *run);
    lock.lock();
    run->done = true;
    if (run->last) m_noMore = true;
    m_changed.notify_all();
  }
}

DxfRun* DxfEntityRuns::next() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // The run given last time is done with.
  if (m_given) {
    for (DxfRunRecord& r : m_given->records) delete r.entity;
    if (m_given->last) m_finished = true;
    m_given.reset();
    m_changed.notify_all();
  }
  for (;;) {
    if (m_finished) return nullptr;
    if (!m_runs.empty() && m_runs.front()->done) {
      m_given = std::move(m_runs.front());
      m_runs.pop_front();
      m_changed.notify_all();
      return m_given.get();
    }
    if (m_runs.empty() && m_noMore) {
      m_finished = true;
      continue;
    }
    if (canMake()) {
      DxfRun* run = makeRun();
      lock.unlock();
      read(*m_mainReader, *run);
      lock.lock();
      run->done = true;
      if (run->last) m_noMore = true;
      m_changed.notify_all();
      continue;
    }
    m_changed.wait(lock);
  }
}

}  // namespace yqdxf
