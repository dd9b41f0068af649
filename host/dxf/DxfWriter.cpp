/*
 * Writes a database as DXF text, either over the bytes of the file it was read from or, when the
 * database has no DXF filer store, over an empty skeleton drawing so that every object is written
 * as new. Both paths hand the work to a DxfWriteJob. writeDxfFile builds the whole buffer first
 * and only then saves it through a file environment.
 */
#include "DxfWriter.h"

#include "DxfFileEnv.h"
#include "DxfFilerStore.h"
#include "DxfLoader.h"
#include "DxfSave.h"
#include "DxfWriteJob.h"
#include "YqDbDatabase.h"

namespace yqdxf {
namespace {

// The frame of a drawing written without a file of its own: every section
// empty, so that every object of the database is new to it.
constexpr std::string_view kSkeleton =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1032\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
    "  9\n$HANDSEED\n  5\n1\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nCLASSES\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nOBJECTS\n  0\nENDSEC\n"
    "  0\nEOF\n";

}  // namespace

Yqx::ErrorStatus writeDxfBuffer(const YqDbDatabase& constDb, std::string& out, std::string* err,
                                std::vector<std::string>* warnings) {
  // Writing only reads the database; opening objects takes a non-const one.
  YqDbDatabase& db = const_cast<YqDbDatabase&>(constDb);
  if (!db.isMainThread()) {
    if (err) *err = "a drawing is written on the thread that owns it";
    return Yqx::eLockViolation;
  }
  // Null when the database's filer store is not a DxfFilerStore, which sends the write down the
  // skeleton path.
  const auto* store = dynamic_cast<const DxfFilerStore*>(db.filerStore());
  if (store) {
    DxfWriteJob job(db, *store, false, warnings);
    // On failure run has filled *err, and status() gives the error code.
    return job.run(out, err) ? Yqx::eOk : job.status();
  }
  DxfFilerStore skeleton{DxfFileBytes(std::string(kSkeleton))};
  YqDbDatabase scratch(false);
  // The skeleton is parsed into a scratch database, not into db, so that the store holds the
  // skeleton's records.
  DxfLoader loader(skeleton, scratch);
  if (!loader.run()) {
    if (err) *err = loader.error().describe();
    return Yqx::eUnknownError;
  }
  // Set after the load, so the job treats the skeleton as a file that carries handles.
  skeleton.hasHandles = true;
  DxfWriteJob job(db, skeleton, true, warnings);
  return job.run(out, err) ? Yqx::eOk : job.status();
}

Yqx::ErrorStatus writeDxfFile(const YqDbDatabase& db, const std::string& path, std::string* err,
                              std::vector<std::string>* warnings) {
  // The same write, using the POSIX file environment.
  return writeDxfFile(db, path, err, DxfFileEnv::posix(), warnings);
}

Yqx::ErrorStatus writeDxfFile(const YqDbDatabase& db, const std::string& path, std::string* err,
                              DxfFileEnv& env, std::vector<std::string>* warnings) {
  std::string bytes;
  const Yqx::ErrorStatus es = writeDxfBuffer(db, bytes, err, warnings);
  if (es != Yqx::eOk) return es;
  // Reached only when the whole buffer was built, so a failed write saves nothing.
  return saveFileAtomically(path, bytes, env, err);
}

}  // namespace yqdxf
