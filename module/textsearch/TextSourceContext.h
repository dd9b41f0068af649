#pragma once
// TextSourceContext: where the walk of the text sources stands when it
// reaches an entity: the layout, the containers on the way down, their
// accumulated transform and hidden marks. Every TextHit made in a context
// takes these values; a container on the way sets what is still unset.
//
//  - ownerKind: kind of the first container (TextKind), kTextKindNone in a
//    layout; the first container met sets it.
//  - belong: the container (block reference, table, external reference,
//    multileader) whose definition directly holds the entity; blockRecord:
//    that definition; outermost: the container that lies in the layout.
//    All null for an entity directly in a layout.
//  - transform: product of the block transforms on the way down (maps the
//    entity's block to the layout).
//  - hiddenMarks: TextHit::HiddenMark bits of the containers on the way; an
//    entity's hits add its own.
//  - inXref: the walk is inside an external reference.
#include <cstdint>

#include "TextKind.h"
#include "YqDbObjectId.h"
#include "YqGeMatrix3d.h"
#include "YqString.h"

struct TextHit;

struct TextSourceContext {
  YqString layoutName;
  int32_t ownerKind = kTextKindNone;
  int32_t hiddenMarks = 0;
  YqDbObjectId belong;
  YqDbObjectId blockRecord;
  YqDbObjectId outermost;
  YqGeMatrix3d transform;
  bool inXref = false;

  // The context of an entity that lies directly in the named layout.
  static TextSourceContext forLayout(YqStringView layoutName);
  // The context in which the object of a stored hit was reached (its
  // layout, owner kind, containers and transform). The containers' hidden
  // marks are not kept in a row; TextSourceVisitor::containerMarks gives
  // them again.
  static TextSourceContext fromHit(const TextHit& hit);
};
