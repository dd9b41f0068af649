/*
 * Builds the occurrence CSV, numbering rows from 1, and writes it through a temporary file that is
 * renamed over the target only when every write, flush, sync and close has succeeded.
 */
#include "FindEntOccurrenceCsv.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "FindEntHit.h"
#include "YqFindRes.h"

namespace {
std::string csvField(YqStringView text) {
  std::string out = "\"";
  for (char c : yq::toUtf8(text)) {
    // Each double quote is doubled, so a"b becomes "a""b"; the text is converted to UTF-8 first.
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}
}  // namespace

std::string findEntOccurrenceCsv(const std::vector<FindEntHit>& hits) {
  std::string csv = yq::toUtf8(findResText(61072, u"序号")) + "," +
                    csvField(findResText(26542, u"对象位置")) + "," +
                    csvField(findResText(61073, u"坐标位置")) + "\n";
  for (size_t i = 0; i < hits.size(); ++i)
    csv += std::to_string(i + 1) + "," + csvField(hits[i].m_strLayout) + "," +
           csvField(hits[i].m_strPosition) + "\n";
  return csv;
}

YqString findEntCsvPath(YqStringView typed) {
  YqString path(typed);
  // out.CSV is kept as it is, out becomes out.csv, and names under three characters always get the
  // suffix.
  const YqString tail = path.size() >= 3 ? yq::caseKey(path.substr(path.size() - 3)) : YqString();
  if (tail != u"csv") path += u".csv";
  return path;
}

bool writeUtf8CsvFile(const YqString& path, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path target = yq::toUtf8(path);
  const fs::path temp = target.string() + ".tmp" + std::to_string(getpid());
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite("\xEF\xBB\xBF", 1, 3, f) == 3 &&
            std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Each call sits before && ok, so the file is still flushed, synced and closed after an earlier
  // failure.
  ok = (std::fflush(f) == 0) && ok;
  ok = (fsync(fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) fs::rename(temp, target, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}
