#pragma once
// Results of host calls. 0 is success; the numbers are part of the host API
// and must not change once published.
namespace Yqx {
enum ErrorStatus : int {
  eOk = 0,
  eNotImplemented = 1,
  eNullObjectId = 2,
  eNullObjectPointer = 3,
  eInvalidInput = 4,
  eNotApplicable = 5,
  eKeyNotFound = 6,
  eDuplicateKey = 7,
  eInvalidIndex = 8,
  eOutOfRange = 9,
  eNotThatKindOfClass = 10,
  eWrongDatabase = 11,
  eNoDatabase = 12,
  eWasErased = 20,
  eWasNotErased = 21,
  eWasOpenForRead = 22,
  eWasOpenForWrite = 23,
  eNotOpenForRead = 24,
  eNotOpenForWrite = 25,
  eWasNotOpenForWrite = 26,
  eAtMaxReaders = 27,
  eNotInDatabase = 28,
  eAlreadyInDb = 29,
  eInvalidExtents = 30,
  eDegenerateGeometry = 31,
  eCannotScaleNonUniformly = 32,
  eHandleInUse = 33,
  eNothingToUndo = 34,
  eNothingToRedo = 35,
  eFileNotFound = 40,
  eFileAccessErr = 41,
  eBadDxfFile = 42,
  eUnknownCodePage = 43,
  eLockViolation = 50,
  eCancelled = 51,
  eReadOnlyDatabase = 52,  // a write to a read-only drawing (an external reference)
  eOnLockedLayer = 87,
  eAlreadyBound = 340,  // a reactor binding made twice, or to an object that is no more
  eUnknownError = 100
};
const char* errorName(ErrorStatus es);
}  // namespace Yqx
