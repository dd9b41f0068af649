#include "FindOneTextPick.h"

#include <optional>
#include <vector>

#include "LxDbSheet.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqEdInput.h"
#include "YqFindRes.h"

namespace {
YqString withoutLineBreaks(YqString text) {
  for (size_t at; (at = text.find(u"\r\n")) != YqString::npos;) text.erase(at, 2);
  return text;
}

// The text a picked entity offers, or nothing. pickPoint is in the world,
// toWorld maps the entity's coordinates there (it may lie in a block).
std::optional<YqString> textOf(const YqDbEntity& ent, const YqGePoint3d& pickPoint,
                               const YqGeMatrix3d& toWorld) {
  // A definition's text is the default of its attributes, not a text shown.
  if (YqDbAttributeDefinition::cast(&ent)) return std::nullopt;
  if (const YqDbText* text = YqDbText::cast(&ent)) return text->textString();
  if (const YqDbMText* mtext = YqDbMText::cast(&ent)) return withoutLineBreaks(mtext->text());
  if (const YqDbMLeader* leader = YqDbMLeader::cast(&ent)) return leader->mtextConst().text();
  if (const LxDbSheet* sheet = LxDbSheet::cast(&ent)) {
    int row = -1, column = -1;
    if (sheet->cellAtPoint(toWorld.inverse() * pickPoint, row, column) != Yqx::eOk) return std::nullopt;
    YqString cell = withoutLineBreaks(sheet->getCell(row, column).text);
    if (cell.empty()) return std::nullopt;
    return cell;
  }
  return std::nullopt;
}
}  // namespace

int pickOneText(YqString& text) {
  const YqString prompt = findResText(YqFindText::PickTextPrompt);
  for (;;) {
    yqds_name name = {0, 0};
    YqGePoint3d pickPoint;
    YqGeMatrix3d toWorld;
    std::vector<YqDbObjectId> containers;
    // A pick that hits nothing is asked again by the host; an empty answer
    // gives RTERROR (ERRNO 52).
    const int rc = yqedNEntSelP(prompt, name, pickPoint, false, toWorld, containers);
    if (rc != RTNORM) return rc;
    YqDbObjectId id;
    if (yqdbGetYqDbObjectId(id, name) != Yqx::eOk) continue;
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    if (!ent) continue;
    if (std::optional<YqString> picked = textOf(*ent.get(), pickPoint, toWorld)) {
      text = std::move(*picked);
      return RTNORM;
    }
  }
}
