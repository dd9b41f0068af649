#include "TextWriteBack.h"

#include <algorithm>
#include <memory>
#include <string>

#include "CYqFindCmdTextEditorEx.h"
#include "LxDbEntity.h"
#include "TextHit.h"
#include "TextKind.h"
#include "TextKindNames.h"
#include "TextWriteOpen.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDimension.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbField.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbTable.h"
#include "YqDbText.h"

namespace {

// The editor run of Replace All on one loaded entity: every occurrence
// replaced, the result left in the entity. True when something changed.
template <class Entity>
bool replaceAllIn(Entity* ent, const TextReplaceRequest& r) {
  CYqFindCmdTextEditorEx editor;
  if (editor.invoke(ent, false) != Yqx::eOk) return false;
  std::vector<struRepInfo> reps;
  const int n = editor.replaceAllMatchItems(r.optionWord, r.find, r.replace, reps);
  return editor.closeEditor(ent, false) == Yqx::eOk && n > 0;
}

// A string that is no entity's (an attribute value of a multileader, an
// architecture sub-text, a hyperlink) edited as a single-line text.
bool replaceAllInString(YqString& text, const TextReplaceRequest& r) {
  YqDbText scratch;
  if (scratch.setTextString(text) != Yqx::eOk || !replaceAllIn(&scratch, r)) return false;
  text = scratch.textString();
  return true;
}

// The table cell a multiline text of the table's block shows: the cell under
// the text's place whose text is the text's old contents.
void writeTableCell(const TextHit& hit, const YqString& oldContents, const YqDbMText& mtext) {
  if (hit.m_entOwnerType != kTextKindTable || hit.m_idBelong.isNull()) return;
  TextWriteOpen open(hit.m_idBelong);
  auto* table = YqDbTable::cast(open.entity());
  if (!table) return;
  int row = 0;
  int column = 0;
  YqGePoint3d at = mtext.location();
  at.transformBy(table->blockTransform());
  if (table->hitTest(at, row, column) == Yqx::eOk && table->textString(row, column) == oldContents) {
    table->setTextString(row, column, mtext.contents());
    return;
  }
  // Not under its text (a text placed outside its cell): the one cell that
  // holds the same text.
  for (int i = 0; i < table->numRows(); ++i)
    for (int j = 0; j < table->numColumns(); ++j)
      if (table->textString(i, j) == oldContents) {
        table->setTextString(i, j, mtext.contents());
        return;
      }
}

// The dimension block's (*D) first MTEXT, which other programs draw and the
// host shows once the drawing is opened again: when it showed the hit's text,
// it gets the same replacement as the dimension, so the saved drawing shows
// the new text everywhere.
void writeDimensionBlock(const YqDbDimension& dim, const TextHit& hit, const TextReplaceRequest& r) {
  std::vector<YqDbObjectId> ids;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> block(dim.dimBlockId(), YqDb::kForRead);
    if (!block) return;
    ids = block->entityIds();
  }
  for (YqDbObjectId id : ids) {
    {
      YqDbObjectPointer<YqDbMText> shown(id, YqDb::kForRead);
      if (!shown) continue;
      if (shown->text() != hit.m_strTextForDis.str()) return;
    }
    // The dimension was written, its layer unlocked if need be: so is this.
    TextWriteOpen open(id, [] { return true; });
    if (auto* mtext = YqDbMText::cast(open.entity())) replaceAllIn(mtext, r);
    return;
  }
}

bool editArchitecture(LxDbEntity& arch, const TextHit& hit, const TextReplaceRequest& r) {
  std::vector<LxDbSubText*> parts;
  if (arch.explodeSubTexts(parts) != Yqx::eOk) return false;
  std::vector<std::unique_ptr<LxDbSubText>> owned(parts.begin(), parts.end());
  for (const auto& part : owned) {
    if (static_cast<int32_t>(part->role()) != hit.m_nTextType || part->index() != hit.m_nIndex ||
        part->text() != hit.m_strTextForDis.str())
      continue;
    YqString text = part->text();
    return replaceAllInString(text, r) && part->setText(text) == Yqx::eOk &&
           arch.applySubText(*part) == Yqx::eOk;
  }
  return false;
}

// Editor pass: the entity's own text.
bool editorPass(YqDbEntity& ent, const TextHit& hit, const TextReplaceRequest& r) {
  if (auto* leader = YqDbMLeader::cast(&ent)) {
    if (hit.m_entType == kTextKindAttribute) {
      YqString value;
      return leader->getBlockAttributeValue(hit.m_idFromMleaderAttDef, value) == Yqx::eOk &&
             replaceAllInString(value, r) &&
             leader->setBlockAttributeValue(hit.m_idFromMleaderAttDef, value) == Yqx::eOk;
    }
    std::unique_ptr<YqDbMText> copy(leader->mtext());
    return copy && replaceAllIn(copy.get(), r) && leader->setMText(copy.get()) == Yqx::eOk;
  }
  if (auto* arch = LxDbEntity::cast(&ent)) return editArchitecture(*arch, hit, r);
  if (auto* text = YqDbText::cast(&ent)) return replaceAllIn(text, r);
  if (auto* dim = YqDbDimension::cast(&ent)) {
    if (!replaceAllIn(dim, r)) return false;
    writeDimensionBlock(*dim, hit, r);
    return true;
  }
  if (auto* mtext = YqDbMText::cast(&ent)) {
    const YqString before = mtext->contents();
    if (!replaceAllIn(mtext, r)) return false;
    writeTableCell(hit, before, *mtext);
    return true;
  }
  return false;
}

// Commit of a hyperlink hit: the hyperlink at the hit's number gets the new
// address or description.
bool commitHyperlink(YqDbEntity& ent, const TextHit& hit, const TextReplaceRequest& r) {
  std::vector<YqDbHyperlink> links;
  if (YqDbEntityHyperlinkPE::getHyperlinkCollection(&ent, links) != Yqx::eOk) return false;
  const auto at = static_cast<size_t>(hit.m_nTextSort);
  if (hit.m_nTextSort < 0 || at >= links.size()) return false;
  YqDbHyperlink link = links[at];
  YqString& text = hit.m_entType == kTextKindHyperlink ? link.name : link.description;
  if (!replaceAllInString(text, r)) return false;
  links.erase(links.begin() + static_cast<std::ptrdiff_t>(at));
  links.insert(links.begin() + static_cast<std::ptrdiff_t>(at), link);
  return YqDbEntityHyperlinkPE::setHyperlinkCollection(&ent, links) == Yqx::eOk;
}

}  // namespace

bool TextWriteBack::write(YqDbEntity& ent, TextHit& hit, const TextReplaceRequest& r) {
  const TextKindNames::KindClass kindClass = TextKindNames::kindClass(hit);
  bool committed = false;
  switch (kindClass) {
    case TextKindNames::kClassHyperlink:
    case TextKindNames::kClassHyperlinkDesc:
      committed = commitHyperlink(ent, hit, r);
      break;
    case TextKindNames::kClassBlockAttribute:
      committed = r.blockAttributes && editorPass(ent, hit, r);
      break;
    case TextKindNames::kClassOther:
      committed = editorPass(ent, hit, r);
      break;
  }
  if (!committed) return false;
  hit.m_strTextForDis = replacedText(hit.m_strTextForDis.str(), r);
  if (!hit.m_strContents.empty()) hit.m_strContents = replacedText(hit.m_strContents.str(), r);
  return true;
}

YqString TextWriteBack::replacedText(YqStringView text, const TextReplaceRequest& r) {
  YqDbText scratch;
  if (scratch.setTextString(text) != Yqx::eOk) return YqString(text);
  CYqFindCmdTextEditorEx editor;
  if (editor.invoke(&scratch, false) != Yqx::eOk) return YqString(text);
  // One entry per occurrence, none replaced yet, each to become the
  // replace text.
  std::vector<struRepInfo> reps(static_cast<size_t>(std::max(0, editor.getCharCounts(r.optionWord, r.find))),
                                struRepInfo{0, r.replace});
  editor.replaceAllMatchItems(r.optionWord, r.find, r.replace, reps);
  YqString out = editor.getTextInTxtEditor();
  editor.closeEditor(&scratch, false);
  return out;
}

std::vector<YqString> TextWriteBack::fieldCodePieces(const YqDbEntity& ent) {
  const YqDbObjectId fieldId = YqDbField::fieldOfText(&ent);
  if (fieldId.isNull()) return {};
  YqDbObjectPointer<YqDbField> field(fieldId, YqDb::kForRead);
  if (!field) return {};
  const YqString& code = field->getFieldCode();
  std::vector<YqString> pieces;
  size_t from = 0;
  for (int n = 0; n < field->childCount(); ++n) {
    const YqString placeholder = u"%<\\_FldIdx " + yq::fromUtf8(std::to_string(n)) + u">%";
    const size_t at = code.find(placeholder, from);
    if (at == YqString::npos) continue;
    pieces.push_back(code.substr(from, at - from));
    from = at + placeholder.size();
  }
  pieces.push_back(code.substr(from));
  return pieces;
}

YqString TextWriteBack::currentText(const TextHit& hit) {
  YqDbObjectPointer<YqDbEntity> ent(hit.m_id, YqDb::kForRead);
  if (!ent) return {};
  const auto throughField = [&ent](YqString plain) {
    const std::vector<YqString> pieces = fieldCodePieces(*ent.get());
    if (pieces.empty()) return plain;
    YqString joined;
    for (const YqString& p : pieces) joined += p;
    return joined;
  };
  if (hit.m_entType == kTextKindHyperlink || hit.m_entType == kTextKindHyperlinkDesc) {
    YqString address, description, subLocation;
    if (YqDbEntityHyperlinkPE::getAt(ent.get(), hit.m_nTextSort, address, description, subLocation) != Yqx::eOk)
      return {};
    return hit.m_entType == kTextKindHyperlink ? address : description;
  }
  if (const auto* leader = YqDbMLeader::cast(ent.get())) {
    if (hit.m_entType != kTextKindAttribute) return leader->mtextConst().text();
    YqString value;
    leader->getBlockAttributeValue(hit.m_idFromMleaderAttDef, value);
    return YqDbText::convertSpecialCodes(value);
  }
  if (YqDbAttribute::cast(ent.get()) || YqDbAttributeDefinition::cast(ent.get()))
    return YqDbText::cast(ent.get())->displayedText();
  if (const auto* dim = YqDbDimension::cast(ent.get())) {
    YqDbMText scratch;  // read as the index reads it
    scratch.setContents(dim->displayedText());
    return scratch.text();
  }
  if (const auto* text = YqDbText::cast(ent.get())) return throughField(text->displayedText());
  if (const auto* mtext = YqDbMText::cast(ent.get())) return throughField(mtext->text());
  if (const auto* arch = LxDbEntity::cast(ent.get())) {
    std::vector<LxDbSubText*> parts;
    arch->explodeSubTexts(parts);
    YqString found;
    for (LxDbSubText* part : parts) {
      std::unique_ptr<LxDbSubText> owned(part);
      if (static_cast<int32_t>(part->role()) == hit.m_nTextType && part->index() == hit.m_nIndex)
        found = part->text();
    }
    return found;
  }
  return {};
}
