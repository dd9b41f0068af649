#pragma once
// The selection filter of a sample pick: the kinds a figure may be made of
// (circles, ellipses, arcs, block references and multi-inserts, lightweight
// polylines, lines).
#include "YqResBuf.h"

YqResBufPtr findEntSampleFilter();
