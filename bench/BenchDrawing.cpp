/*
 * Builds a benchmark DXF drawing by splicing generated entities into the R2018 template. The
 * template's model-space record handle and its handle seed are read first. Writer then appends
 * each entity as code/value line pairs, numbering handles upward from the seed. The seed is
 * replaced by the next free handle, and the entities are inserted before the ENDSEC of ENTITIES.
 * drawingFile caches each (count, mix) result as a file and reuses it.
 */
#include "BenchDrawing.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace yqbench {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Read in binary so the template's line endings reach the text-offset searches unchanged.
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Value of the first tag `code` after the line holding `anchor` (LF files).
std::string valueAfter(const std::string& text, const std::string& anchor, const std::string& code,
                       size_t from = 0) {
  size_t at = text.find(anchor, from);
  if (at == std::string::npos) throw std::runtime_error("template lacks " + anchor);
  size_t c = text.find("\n" + code + "\n", at);
  if (c == std::string::npos) throw std::runtime_error("template lacks code " + code);
  // Skips the newline before the code, the code and the newline after it: for code "  5", found at
  // c, the value starts at c + 5.
  size_t v = c + code.size() + 2;
  return text.substr(v, text.find('\n', v) - v);
}

// Appends group codes and values to a string it borrows, so that string must outlive the Writer.
class Writer {
 public:
  explicit Writer(std::string& out) : m_out(out) {}
  void tag(const char* code, const std::string& value) {
    m_out += code;
    m_out += '\n';
    m_out += value;
    m_out += '\n';
  }
  void num(const char* code, double v) {
    char buf[32];
    // to_chars with no format gives the shortest text that reads back to the same double.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    tag(code, std::string(buf, r.ptr));
  }
  void handle(uint64_t h) {
    char buf[20];
    // Handles are uppercase hex without leading zeros, e.g. 255 becomes "FF".
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(h));
    tag("  5", buf);
  }

 private:
  std::string& m_out;
};

}  // namespace

std::string makeDrawing(size_t count, EntityMix mix) {
  const std::string tpl = readFile(YQ_BENCH_DIR "/template_r2018.dxf");
  // Owner of model-space entities: the handle of the *Model_Space record.
  size_t rec = tpl.find("BLOCK_RECORD\n  5\n");
  // The record's name follows its handle, so the search steps back from the name to the nearest
  // handle tag; +5 skips "\n  5\n".
  rec = tpl.find("*Model_Space", rec);
  size_t hpos = tpl.rfind("\n  5\n", rec);
  const std::string ms = tpl.substr(hpos + 5, tpl.find('\n', hpos + 5) - hpos - 5);
  const std::string seed = valueAfter(tpl, "$HANDSEED", "  5");
  // The seed is hex, and each entity takes the current value and increments it, so new handles
  // follow the template's.
  uint64_t next = std::stoull(seed, nullptr, 16);

  std::string ents;
  ents.reserve(count * 200);
  Writer w(ents);
  // A fixed seed makes the drawing depend only on count and mix.
  std::mt19937_64 rng(20261213);
  std::uniform_real_distribution<double> coord(0.0, 1e6), len(10.0, 5000.0), ang(0.0, 360.0);
  static const char* rooms[] = {"客厅", "主卧", "次卧", "厨房", "卫生间", "阳台", "Room 101", "走廊"};
  for (size_t i = 0; i < count; ++i) {
    // Mixed cycles through the six kinds by i % 6, so each kind gets about a sixth of the
    // entities.
    const int kind = mix == EntityMix::Lines ? 0 : static_cast<int>(i % 6);
    const double x = coord(rng), y = coord(rng);
    static const char* names[] = {"LINE", "CIRCLE", "ARC", "LWPOLYLINE", "TEXT", "MTEXT"};
    w.tag("  0", names[kind]);
    w.handle(next++);
    w.tag("330", ms);
    w.tag("100", "AcDbEntity");
    w.tag("  8", kind >= 4 ? "文字" : "WALL");
    switch (kind) {
      case 0:
        w.tag("100", "AcDbLine");
        w.num(" 10", x); w.num(" 20", y); w.num(" 30", 0.0);
        w.num(" 11", x + len(rng)); w.num(" 21", y + len(rng)); w.num(" 31", 0.0);
        break;
      case 1:
      case 2:
        w.tag("100", "AcDbCircle");
        w.num(" 10", x); w.num(" 20", y); w.num(" 30", 0.0);
        w.num(" 40", len(rng));
        if (kind == 2) {
          w.tag("100", "AcDbArc");
          w.num(" 50", ang(rng)); w.num(" 51", ang(rng));
        }
        break;
      case 3: {
        w.tag("100", "AcDbPolyline");
        w.tag(" 90", "4");
        w.tag(" 70", "1");
        w.num(" 43", 0.0);
        // One random side length d makes the polyline a closed square with corners
        // counterclockwise from (x, y).
        const double d = len(rng);
        const double xs[] = {x, x + d, x + d, x}, ys[] = {y, y, y + d, y + d};
        for (int k = 0; k < 4; ++k) {
          w.num(" 10", xs[k]); w.num(" 20", ys[k]);
          if (k == 1) w.num(" 42", 0.41421356237309503);
        }
        break;
      }
      case 4:
        w.tag("100", "AcDbText");
        w.num(" 10", x); w.num(" 20", y); w.num(" 30", 0.0);
        w.num(" 40", 250.0);
        // Room names cycle by i % 8 and the index is appended, so every text is distinct.
        w.tag("  1", std::string(rooms[i % 8]) + " " + std::to_string(i));
        w.tag("100", "AcDbText");
        break;
      default:
        w.tag("100", "AcDbMText");
        w.num(" 10", x); w.num(" 20", y); w.num(" 30", 0.0);
        w.num(" 40", 250.0); w.num(" 41", 3000.0);
        w.tag(" 71", "1"); w.tag(" 72", "5");
        w.tag("  1", std::string("{\\fSimSun|b0|i0|c134;") + rooms[i % 8] + "}\\P面积 " +
                         std::to_string(i % 97) + ".5m²");
        break;
    }
  }

  std::string out = tpl;
  // New handle seed, then the entities before the ENDSEC of ENTITIES.
  size_t seedAt = out.find(seed, out.find("$HANDSEED"));
  char buf[20];
  // next is one past the last handle used, the first free one.
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(next));
  out.replace(seedAt, seed.size(), buf);
  size_t entSec = out.find("\nENTITIES\n");
  // Inserting before the "  0" of ENDSEC keeps the entities inside the ENTITIES section.
  size_t endsec = out.find("  0\nENDSEC\n", entSec);
  out.insert(endsec, ents);
  return out;
}

std::string drawingFile(size_t count, EntityMix mix) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(YQ_BENCH_OUT_DIR) / "drawings";
  fs::create_directories(dir);
  fs::path file = dir / ((mix == EntityMix::Lines ? "lines_" : "mixed_") + std::to_string(count) + ".dxf");
  // An existing file is reused without checking its contents.
  if (!fs::exists(file)) {
    const std::string text = makeDrawing(count, mix);
    fs::path tmp = file;
    // Writing to a .tmp file and renaming it means an interrupted write never leaves a partial
    // drawing under the final name.
    tmp += ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary);
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      // The stream is checked and closed within this scope before the rename.
      if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, file);
  }
  return file.string();
}

}  // namespace yqbench
