#pragma once
// C-style helpers of the utility library over system variables and
// entities.
#include "YqDbObjectId.h"
#include "YqErrorStatus.h"
#include "YqResBuf.h"

class YqDbEntity;

// yqedGetVar / yqedSetVar with the result buffer managed here.
int ptutads_getVar(YqStringView name, YqResBuf& value);
int ptutads_setVar(YqStringView name, const YqResBuf& value);
// Appends ent (not in a database; now owned by the drawing) to the current
// space of the current drawing, or to blockId when given, and closes it.
// On failure ent is deleted. id receives the new entity's id. The block is
// opened for read only when ent lives only in memory (YqDbObject.h, rule 10).
Yqx::ErrorStatus ptutads_postToDb(YqDbEntity* ent, YqDbObjectId& id,
                                  YqDbObjectId blockId = YqDbObjectId());
