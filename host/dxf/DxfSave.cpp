#include "DxfSave.h"

#include "DxfFileEnv.h"

#include <cstring>
#include <sys/stat.h>

namespace yqdxf {
namespace {

Yqx::ErrorStatus fail(std::string* err, const std::string& what, const std::string& path,
                      int code) {
  if (err) *err = what + " " + path + ": " + std::strerror(code);
  return Yqx::eFileAccessErr;
}

}  // namespace

Yqx::ErrorStatus saveFileAtomically(const std::string& path, std::string_view bytes,
                                    DxfFileEnv& env, std::string* err) {
  if (path.empty() || path.back() == '/') return fail(err, "cannot save to", path, EINVAL);
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string bak = path + ".bak";

  bool exists = false;
  unsigned oldMode = 0;
  if (int rc = env.stat(path, &exists, &oldMode)) return fail(err, "cannot inspect", path, rc);
  if (exists && !S_ISREG(oldMode)) return fail(err, "cannot replace", path, EISDIR);
  const unsigned mode = exists ? (oldMode & 07777u) : (0666u & ~env.umask());

  std::string temp = (dir == "/" ? std::string("/") : dir + "/") + "." + base + ".XXXXXX";
  int fd = -1;
  if (int rc = env.createTemp(temp, &fd)) return fail(err, "cannot create a temporary file in", dir, rc);

  // Step 1: the whole new file, durable, under the temporary name.
  int rc = env.chmod(fd, mode);
  std::string step = "cannot set the mode of";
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
  if (exists) {
    if (int lrc = env.link(path, tempBak)) {
      env.unlink(temp);
      return fail(err, "cannot keep a backup of", path, lrc);
    }
  }
  // Step 3: the new file takes the name.
  if (int rrc = env.rename(temp, path)) {
    if (exists) env.unlink(tempBak);
    env.unlink(temp);
    return fail(err, "cannot replace", path, rrc);
  }
  // Step 4: the old file becomes NAME.bak, or is put back.
  if (exists) {
    if (int brc = env.rename(tempBak, bak)) {
      env.rename(tempBak, path);
      return fail(err, "cannot replace the backup", bak, brc);
    }
  }
  env.syncDir(dir);
  return Yqx::eOk;
}

}  // namespace yqdxf
