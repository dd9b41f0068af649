/*
 * Wipeout entity built on YqDbRasterImage, with only default construction and destruction.
 */
#include "YqDbWipeout.h"

YQRX_DEFINE_MEMBERS(YqDbWipeout, YqDbRasterImage, "WIPEOUT")

YqDbWipeout::YqDbWipeout() = default;
YqDbWipeout::~YqDbWipeout() = default;
