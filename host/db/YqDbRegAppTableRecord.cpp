/*
 * Runtime class members of YqDbRegAppTableRecord, class name "APPID", with default construction
 * and destruction.
 */
#include "YqDbRegAppTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbRegAppTableRecord, YqDbSymbolTableRecord, "APPID")

YqDbRegAppTableRecord::YqDbRegAppTableRecord() = default;
YqDbRegAppTableRecord::~YqDbRegAppTableRecord() = default;
