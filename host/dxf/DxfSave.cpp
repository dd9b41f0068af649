#include "DxfSave.h"

#include "DxfFileEnv.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace yqdxf {
namespace {

constexpr size_t kNameMax = 255;  // bytes of one file name (NAME_MAX)

Yqx::ErrorStatus fail(std::string* err, const std::string& what, const std::string& path,
                      int code) {
  if (err) *err = what + " " + path + ": " + std::strerror(code);
  return Yqx::eFileAccessErr;
}

}  // namespace

Yqx::ErrorStatus saveFileAtomically(const std::string& requested, std::string_view bytes,
                                    DxfFileEnv& env, std::string* err) {
  if (requested.empty() || requested.back() == '/') return fail(err, "cannot save to", requested, EINVAL);
  DxfFileInfo info;
  if (int rc = env.stat(requested, &info)) return fail(err, "cannot inspect", requested, rc);
  // A link stays a link: the file it names is saved, its backup beside it.
  std::string path = requested;
  if (info.link) {
    if (int rc = env.resolveLink(requested, &path)) return fail(err, "cannot follow the link", requested, rc);
    if (int rc = env.stat(path, &info)) return fail(err, "cannot inspect", path, rc);
  }
  if (info.exists && !S_ISREG(info.mode)) {
    if (err) *err = "cannot replace " + path + ": " + (S_ISDIR(info.mode) ? "it is a folder" : "it is not a regular file");
    return Yqx::eFileAccessErr;
  }
  // A file nobody may write is read-only on purpose: refused, as CAD
  // programs refuse it, even to a process that could write it anyway.
  if (info.exists && (info.mode & 0222u) == 0) {
    if (err) *err = "cannot replace " + path + ": the file is read-only";
    return Yqx::eFileAccessErr;
  }
  if (info.exists) {
    if (int rc = env.writable(path)) return fail(err, "cannot replace", path, rc);
  }
  const bool exists = info.exists;
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // A name too long to take ".bak" is saved without a backup.
  const bool backup = exists && base.size() + 4 <= kNameMax;
  const std::string bak = path + ".bak";
  const unsigned mode = exists ? (info.mode & 07777u) : (0666u & ~env.umask());

  // ".NAME.XXXXXX.bak" must fit a file name: a long NAME is cut short.
  const std::string tempBase = base.substr(0, std::min(base.size(), kNameMax - 12));
  std::string temp = (dir == "/" ? std::string("/") : dir + "/") + "." + tempBase + ".XXXXXX";
  int fd = -1;
  if (int rc = env.createTemp(temp, &fd)) return fail(err, "cannot create a temporary file in", dir, rc);

  // Step 1: the whole new file, durable, under the temporary name.
  int rc = env.chmod(fd, mode);
  std::string step = "cannot set the mode of";
  // The owner and group of the old file where this process may set them
  // (root saving a user's drawing); otherwise the file becomes ours.
  if (rc == 0 && exists) env.chown(fd, info.owner, info.group);
  if (rc == 0) {
    rc = env.writeAll(fd, bytes.data(), bytes.size());
    step = "cannot write";
  }
  if (rc == 0) {
    rc = env.fsync(fd);
    step = "cannot flush";
  }
  const int closeRc = env.close(fd);
  if (rc == 0 && closeRc != 0) {
    rc = closeRc;
    step = "cannot close";
  }
  if (rc != 0) {
    env.unlink(temp);
    return fail(err, step, temp, rc);
  }

  // Step 2: a second name for the old file, which becomes the backup.
  const std::string tempBak = temp + ".bak";
  if (backup) {
    if (int lrc = env.link(path, tempBak)) {
      env.unlink(temp);
      return fail(err, "cannot keep a backup of", path, lrc);
    }
  }
  // Step 3: the new file takes the name.
  if (int rrc = env.rename(temp, path)) {
    if (backup) env.unlink(tempBak);
    env.unlink(temp);
    return fail(err, "cannot replace", path, rrc);
  }
  // Step 4: the old file becomes NAME.bak, or is put back.
  if (backup) {
    if (int brc = env.rename(tempBak, bak)) {
      // The old file back in its place; if even that fails, the new one
      // stays and the second name goes (no stray link is left).
      if (env.rename(tempBak, path) != 0) env.unlink(tempBak);
      return fail(err, "cannot replace the backup", bak, brc);
    }
  }
  env.syncDir(dir);
  return Yqx::eOk;
}

}  // namespace yqdxf
