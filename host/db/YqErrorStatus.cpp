/*
 * Turns an error status into the spelling of its enumerator, so eOk gives "eOk".
 */
#include "YqErrorStatus.h"

namespace Yqx {
const char* errorName(ErrorStatus es) {
  switch (es) {
// The macro makes one case per listed status that returns the status's own name as a string
// literal. It is undefined again right after the list.
#define YQX_NAME(e) \
  case e:           \
    return #e;
    YQX_NAME(eOk)
    YQX_NAME(eNotImplemented)
    YQX_NAME(eNullObjectId)
    YQX_NAME(eNullObjectPointer)
    YQX_NAME(eInvalidInput)
    YQX_NAME(eNotApplicable)
    YQX_NAME(eKeyNotFound)
    YQX_NAME(eDuplicateKey)
    YQX_NAME(eInvalidIndex)
    YQX_NAME(eOutOfRange)
    YQX_NAME(eNotThatKindOfClass)
    YQX_NAME(eWrongDatabase)
    YQX_NAME(eNoDatabase)
    YQX_NAME(eWasErased)
    YQX_NAME(eWasNotErased)
    YQX_NAME(eWasOpenForRead)
    YQX_NAME(eWasOpenForWrite)
    YQX_NAME(eNotOpenForRead)
    YQX_NAME(eNotOpenForWrite)
    YQX_NAME(eWasNotOpenForWrite)
    YQX_NAME(eAtMaxReaders)
    YQX_NAME(eNotInDatabase)
    YQX_NAME(eAlreadyInDb)
    YQX_NAME(eInvalidExtents)
    YQX_NAME(eDegenerateGeometry)
    YQX_NAME(eCannotScaleNonUniformly)
    YQX_NAME(eHandleInUse)
    YQX_NAME(eNothingToUndo)
    YQX_NAME(eNothingToRedo)
    YQX_NAME(eFileNotFound)
    YQX_NAME(eFileAccessErr)
    YQX_NAME(eBadDxfFile)
    YQX_NAME(eUnknownCodePage)
    YQX_NAME(eLockViolation)
    YQX_NAME(eCancelled)
    YQX_NAME(eReadOnlyDatabase)
    YQX_NAME(eOnLockedLayer)
    YQX_NAME(eAlreadyBound)
    YQX_NAME(eUnknownError)
#undef YQX_NAME
  }
  // Reached for any value not listed, such as an integer cast into the enum, so the function
  // always returns a non-null string.
  return "eUnknownErrorStatus";
}
}  // namespace Yqx
