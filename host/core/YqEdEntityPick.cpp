// Entity picks and entity names.
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqEdCommandLine.h"
#include "YqEdDragShape.h"
#include "YqEdHitTest.h"
#include "YqEdInput.h"
#include "YqEdRequest.h"
#include "YqHostText.h"

namespace {
// One pick request; fills hit (nested or top-level) and the pick point.
int pick(YqStringView prompt, bool nested, YqEdHit& hit, YqGePoint3d& pickPoint) {
  // Keeps the pick aperture shown for as long as the request below runs.
  YqEdDragScope aperture({YqEdDragShape::kPick, {}, nullptr});
  YqEdRequestOptions opts;
  opts.emptyErrno = OL_ENTSELNULL;
  // The callback returns a message to reject the typed answer, or nullopt to accept it; hit and
  // pickPoint are only complete once an answer is accepted.
  return yqedRequest(prompt, opts, [&](const YqString& text) -> std::optional<YqString> {
    YqDbDatabase* db = curDatabase();
    if (!db) return yqHostFormat(YqHostText::kNoDrawingOpen);
    // A "#HEX" answer names the entity by its handle and has no pick point, so pickPoint is reset
    // to a default point and hit carries no containers.
    if (!text.empty() && text[0] == u'#') {
      hit = YqEdHit();
      hit.entity = yqedEntityByHandle(*db, text);
      if (hit.entity.isNull()) return yqHostFormat(YqHostText::kNoEntityWithHandle, {text});
      pickPoint = YqGePoint3d();
      return std::nullopt;
    }
    std::optional<YqGePoint3d> p = yqedParsePoint(text);
    if (!p) return yqHostFormat(YqHostText::kInvalidPointOrHandle, {text});
    const double tol = yqedPickTolerance();
    if (nested) {
      hit = yqedHitNested(db->currentSpaceId(), *p, tol);
    } else {
      hit = YqEdHit();
      hit.entity = yqedHitEntity(db->currentSpaceId(), *p, tol);
    }
    // A point that hits nothing sets OL_ENTSELPICK, which differs from OL_ENTSELNULL for an empty
    // answer.
    if (hit.entity.isNull()) {
      yqedSetErrno(OL_ENTSELPICK);
      return yqHostFormat(YqHostText::kNothingSelectedAt, {text});
    }
    pickPoint = *p;
    return std::nullopt;
  });
}
}  // namespace

int yqedEntSel(YqStringView prompt, yqds_name ent, YqGePoint3d& pickPoint) {
  YqEdHit hit;
  const int rc =
      pick(prompt.empty() ? yqHostText(YqHostText::kSelectObject) : prompt, false, hit, pickPoint);
  // ent is written only when the request succeeded.
  if (rc == RTNORM) yqdbGetGdsName(ent, hit.entity);
  return rc;
}

int yqedNEntSelP(YqStringView prompt, yqds_name ent, YqGePoint3d& pickPoint, bool pickFlag,
                 YqGeMatrix3d& xform, std::vector<YqDbObjectId>& containers) {
  YqEdHit hit;
  int rc;
  // With pickFlag set, no prompt is issued and the given pickPoint is tested directly; a miss or a
  // missing drawing gives RTERROR.
  if (pickFlag) {
    // The caller supplies the point.
    YqDbDatabase* db = curDatabase();
    if (!db) return RTERROR;
    hit = yqedHitNested(db->currentSpaceId(), pickPoint, yqedPickTolerance());
    rc = hit.entity.isNull() ? RTERROR : RTNORM;
  } else {
    rc = pick(prompt.empty() ? yqHostText(YqHostText::kSelectObject) : prompt, true, hit, pickPoint);
  }
  if (rc != RTNORM) return rc;
  yqdbGetGdsName(ent, hit.entity);
  xform = hit.xform;
  containers = hit.containers;
  return RTNORM;
}

Yqx::ErrorStatus yqdbGetGdsName(yqds_name name, YqDbObjectId id) {
  // The old id is stored even for a null id, and the returned status then reports it.
  name[0] = id.asOldId();
  name[1] = 0;
  return id.isNull() ? Yqx::eNullObjectId : Yqx::eOk;
}

Yqx::ErrorStatus yqdbGetYqDbObjectId(YqDbObjectId& id, const yqds_name name) {
  // An entity name is only trusted when an open drawing knows it.
  for (YqApDocument* doc : yqDocManagerPtr()->documents()) {
    const YqDbObjectId found = doc->database()->objectIdFromOldId(name[0]);
    if (!found.isNull()) {
      id = found;
      return Yqx::eOk;
    }
  }
  id = YqDbObjectId();
  return Yqx::eInvalidInput;
}
