#include "YqCsvFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {
// A new file named "<folder>/.yq-csv-<random>" made exclusively
// (O_EXCL: no one can have planted it, a link there is not followed), with
// mode 0666 less the umask as the kernel applies it. -1 when none can be made.
int createExclusive(const std::filesystem::path& folder, std::string& name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(12, 'x');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    name = (folder / (".yq-csv-" + suffix)).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}
}  // namespace

std::string csvQuotedField(YqStringView text) {
  std::string out = "\"";
  for (char c : yq::toUtf8(text)) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csvField(YqStringView text) {
  if (text.find_first_of(u",\"\r\n") == YqStringView::npos) return yq::toUtf8(text);
  return csvQuotedField(text);
}

bool writeUtf8CsvFile(const YqString& path, const std::string& text) {
  namespace fs = std::filesystem;
  fs::path target = yq::toUtf8(path);
  std::error_code ec;
  // A link stays a link: the file it names is written (made when missing).
  for (int hops = 0; fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
    const fs::path to = fs::read_symlink(target, ec);
    if (ec || hops == 40) return false;  // a loop of links
    target = to.is_absolute() ? to : target.parent_path() / to;
  }
  // A new name no one else can have planted (O_EXCL), in the target's
  // folder so that the rename below is atomic.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temp;
  const int fd = createExclusive(folder, temp);
  if (fd < 0) return false;
  FILE* f = fdopen(fd, "wb");
  if (!f) {
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  bool ok = std::fwrite("\xEF\xBB\xBF", 1, 3, f) == 3;
  ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && ok;
  ok = (std::fflush(f) == 0) && ok;
  ok = (fsync(fd) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (ok) fs::rename(temp, target, ec);
  if (!ok || ec) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}
