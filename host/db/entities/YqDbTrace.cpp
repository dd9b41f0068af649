/*
 * Trace entity: a YqDbSolid whose constructor passes its four corner points straight to the base.
 */
#include "YqDbTrace.h"

YQRX_DEFINE_MEMBERS(YqDbTrace, YqDbSolid, "TRACE")

YqDbTrace::YqDbTrace() = default;
YqDbTrace::YqDbTrace(const YqGePoint3d& p0, const YqGePoint3d& p1, const YqGePoint3d& p2,
                     const YqGePoint3d& p3)
    : YqDbSolid(p0, p1, p2, p3) {}
YqDbTrace::~YqDbTrace() = default;
