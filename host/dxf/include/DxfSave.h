#pragma once
// Atomic replacement of a file, keeping the previous version as NAME.bak.
//
//   0. a symbolic link at NAME is followed: the file it names is saved (and
//      its backup lies beside it), the link stays; a folder, a device or a
//      read-only file (no write bit for anyone) is refused, as is a file
//      this process may not write
//   1. write the new bytes to a temporary file in the target's folder
//      (".NAME.XXXXXX", NAME cut short when the name would not fit; mode of
//      the old file or 0666 & ~umask; owner and group of the old file where
//      the process may set them), fsync, close
//   2. if NAME exists: hard-link it as TEMP.bak (the future backup)
//   3. rename TEMP over NAME                      <- the new file is in place
//   4. if NAME existed: rename TEMP.bak over NAME.bak; if that fails, rename
//      TEMP.bak back over NAME, which restores the old file (and if even that
//      fails, TEMP.bak is removed: the new file stays)
//   5. fsync the folder (best effort: a failure here is not reported)
//
// On failure at any step the file NAME and an older NAME.bak are as they were
// and no temporary file is left (provided the clean-up calls themselves
// succeed). On success NAME holds the new bytes and NAME.bak the old file
// (when there was one, and unless NAME is too long to take ".bak").
#include "YqErrorStatus.h"

#include <string>
#include <string_view>

namespace yqdxf {

class DxfFileEnv;

// eFileAccessErr (with *err saying which step failed and why) or eOk.
Yqx::ErrorStatus saveFileAtomically(const std::string& path, std::string_view bytes,
                                    DxfFileEnv& env, std::string* err);

}  // namespace yqdxf
