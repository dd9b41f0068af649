/*
 * Shows one hit at a time inside its text in the in-place editor, replaces occurrences, and writes
 * back what the editor changed when it closes. show() keeps the open editor when sameText finds
 * the saved identity fields unchanged; otherwise it closes and opens anew. open() records the
 * identity and then loads the entity for read, a copy of a leader's text, or a scratch text.
 * rebuildEntries tells the editor which occurrences of the text are already replaced. Hyperlink
 * hits skip the editor: their entity is highlighted, and they are replaced through a separate
 * local editor and written at once.
 */
#include "TextHighlighter.h"

#include <algorithm>
#include <optional>

#include "LxDbEntity.h"
#include "TextHit.h"
#include "TextKind.h"
#include "TextKindNames.h"
#include "TextWriteOpen.h"
#include "YqDbDimension.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"

namespace {

bool isHyperlinkClass(int32_t kindClass) {
  return kindClass == TextKindNames::kClassHyperlink || kindClass == TextKindNames::kClassHyperlinkDesc;
}

int32_t kindClassOf(const TextHit& hit) { return TextKindNames::kindClass(hit); }

// open uses mode 3 to show a hyperlink hit and close uses mode 4 to end it; nothing is redrawn
// when the id gives no name.
void redraw(YqDbObjectId id, int mode) {
  yqds_name name;
  if (yqdbGetGdsName(name, id) == Yqx::eOk) yqedRedraw(name, mode);
}

// The architecture sub-text of a hit, exploded (null when it is gone).
std::unique_ptr<LxDbSubText> subTextOf(const LxDbEntity& arch, int32_t role, int64_t index) {
  // Every exploded part is wrapped in a unique_ptr, so all but the first match are deleted when
  // the loop ends.
  std::vector<LxDbSubText*> parts;
  arch.explodeSubTexts(parts);
  std::unique_ptr<LxDbSubText> found;
  for (LxDbSubText* part : parts) {
    std::unique_ptr<LxDbSubText> owned(part);
    if (!found && static_cast<int32_t>(part->role()) == role && part->index() == index) found = std::move(owned);
  }
  return found;
}

// Hits number their text's occurrences from 0, the editor from 1.
int editorNumber(const TextHit& hit) { return hit.m_nTextNumber + 1; }

YqString withoutLineBreaks(YqString text) {
  // Erasing shifts the rest left, so the search resumes at the same position; "\r\n\r\n" loses
  // both pairs.
  for (size_t at = text.find(u"\r\n"); at != YqString::npos; at = text.find(u"\r\n", at)) text.erase(at, 2);
  return text;
}

}  // namespace

TextHighlighter::TextHighlighter() = default;
TextHighlighter::~TextHighlighter() { close(); }

// Nothing matches while no hit is shown, so the first show always opens.
bool TextHighlighter::sameText(const TextHit& hit) const {
  return m_shown != Shown::kNone && hit.m_id == m_id && hit.m_idBelong == m_owner && hit.m_entType == m_kind &&
         kindClassOf(hit) == m_kindClass && hit.m_nIndex == m_place && hit.m_nTextType == m_role &&
         hit.m_idFromMleaderAttDef == m_leaderDef;
}

bool TextHighlighter::open(const TextHit& hit) {
  m_id = hit.m_id;
  m_owner = hit.m_idBelong;
  m_kind = hit.m_entType;
  m_kindClass = kindClassOf(hit);
  m_place = hit.m_nIndex;
  m_role = hit.m_nTextType;
  m_leaderDef = hit.m_idFromMleaderAttDef;
  m_transform = hit.m_mat;
  // Kept for transform() and isTransformed(); a hit outside any block carries the identity.
  m_transformed = !hit.m_mat.isEqualTo(YqGeMatrix3d::kIdentity);
  // Hyperlink hits return before the entity is opened, so the editor is never loaded for them.
  if (isHyperlinkClass(m_kindClass)) {
    redraw(m_id, 3);
    m_shown = Shown::kWholeEntity;
    return true;
  }
  // Read only: showing a hit changes nothing (no undo step, no change of the
  // drawing, a locked layer left alone).
  YqDbObjectPointer<YqDbEntity> open(m_id, YqDb::kForRead);
  YqDbEntity* ent = open.get();
  if (!ent) return false;
  Yqx::ErrorStatus es = Yqx::eNotApplicable;
  // m_scratch owns the scratch text, so close() can read the edited string back and write it to
  // the leader attribute or the architecture sub-text.
  const auto onScratch = [this](const YqString& text) {
    m_scratch = std::make_unique<YqDbText>();
    m_scratch->setTextString(text);
    return m_editor.invoke(m_scratch.get(), true);
  };
  if (auto* leader = YqDbMLeader::cast(ent)) {
    if (m_kind == kTextKindAttribute) {
      YqString value;
      if (leader->getBlockAttributeValue(m_leaderDef, value) == Yqx::eOk) es = onScratch(value);
    } else if ((m_leaderText.reset(leader->mtext()), m_leaderText)) {
      es = m_editor.invoke(m_leaderText.get(), true);
    }
  } else if (auto* arch = LxDbEntity::cast(ent)) {
    if (std::unique_ptr<LxDbSubText> part = subTextOf(*arch, m_role, m_place)) es = onScratch(part->text());
  } else if (auto* text = YqDbText::cast(ent)) {
    es = m_editor.invoke(text, true);
  } else if (auto* dim = YqDbDimension::cast(ent)) {
    es = m_editor.invoke(dim, true);
  } else if (auto* mtext = YqDbMText::cast(ent)) {
    es = m_editor.invoke(mtext, true);
  }
  // On failure both copies are dropped; show() then calls close(), which with m_shown still kNone
  // only resets state.
  if (es != Yqx::eOk) {
    m_leaderText.reset();
    m_scratch.reset();
    return false;
  }
  m_shown = Shown::kInText;
  return true;
}

void TextHighlighter::rebuildEntries(const std::vector<TextHit>& hits, size_t index,
                                     const TextReplaceRequest& r) {
  m_entries.clear();
  const TextHit& shown = hits[index];
  for (const TextHit& h : hits) {
    // Only hits of the same object, owner and kind class feed the entries, and hits with a
    // negative occurrence number are skipped.
    if (h.m_id != shown.m_id || h.m_idBelong != shown.m_idBelong || kindClassOf(h) != m_kindClass ||
        h.m_nTextNumber < 0)
      continue;
    const auto at = static_cast<size_t>(h.m_nTextNumber);
    // Entries are indexed by occurrence number; numbers 0 and 2 leave a default entry at 1.
    if (m_entries.size() <= at) m_entries.resize(at + 1);
    m_entries[at] = {h.m_bReplaced, h.m_bReplaced ? r.replace : YqString()};
  }
}

bool TextHighlighter::show(const std::vector<TextHit>& hits, size_t index, const TextReplaceRequest& r) {
  if (index >= hits.size()) return false;
  const TextHit& hit = hits[index];
  // A hit in the same text keeps the editor, so replacements made so far stay pending in it.
  const bool again = sameText(hit);
  if (!again) {
    close();
    if (!open(hit)) {
      close();
      return false;
    }
  }
  if (m_shown == Shown::kWholeEntity) return true;
  rebuildEntries(hits, index, r);
  // The entries are rebuilt on every show, so replacements made since the last show are marked for
  // the editor.
  return m_editor.findMatchItem(r.optionWord, r.find, r.replace, editorNumber(hit), m_entries, true, false);
}

bool TextHighlighter::replaceCurrent(std::vector<TextHit>& hits, size_t index, const TextReplaceRequest& r) {
  // Only the hit that is shown now can be replaced; any other index fails before the editor is
  // touched.
  if (index >= hits.size() || !sameText(hits[index])) return false;
  TextHit& hit = hits[index];
  YqString shownText;
  if (m_shown == Shown::kWholeEntity) {
    // The address or description edited apart, then written at once.
    YqDbText scratch;
    scratch.setTextString(hit.m_strTextForDis.str());
    CYqFindCmdTextEditorEx editor;
    // A local editor on a scratch copy does the replacement, leaving m_editor and the highlight as
    // they are.
    if (editor.invoke(&scratch, false) != Yqx::eOk) return false;
    rebuildEntries(hits, index, r);
    const bool ok = editor.replaceSelPosMatchItemForHyperlink(r.optionWord, r.find, r.replace,
                                                              editorNumber(hit), m_entries);
    shownText = editor.getTextInTxtEditor();
    editor.closeEditor(&scratch, false);
    if (!ok) return false;
    TextWriteOpen open(m_id);
    std::vector<YqDbHyperlink> links;
    if (!open.entity() || YqDbEntityHyperlinkPE::getHyperlinkCollection(open.entity(), links) != Yqx::eOk ||
        hit.m_nTextSort < 0 || static_cast<size_t>(hit.m_nTextSort) >= links.size())
      return false;
    // m_nTextSort indexes the entity's hyperlink collection, and the check above refuses an index
    // outside it; the address class writes name, the description class writes description.
    YqDbHyperlink& link = links[static_cast<size_t>(hit.m_nTextSort)];
    (m_kindClass == TextKindNames::kClassHyperlink ? link.name : link.description) = scratch.textString();
    if (YqDbEntityHyperlinkPE::setHyperlinkCollection(open.entity(), links) != Yqx::eOk) return false;
  } else {
    if (!m_editor.replaceCurrentMatchItem(r.replace)) return false;
    shownText = withoutLineBreaks(m_editor.getTextInTxtEditor());
    // An architecture sub-text is also written at once, from the editor's multiline contents.
    if (m_scratch && m_kind == kTextKindArchitecture) {
      TextWriteOpen open(m_id);
      auto* arch = LxDbEntity::cast(open.entity());
      std::unique_ptr<LxDbSubText> part = arch ? subTextOf(*arch, m_role, m_place) : nullptr;
      if (part) {
        part->setText(m_editor.getMTextContentsInTxtEditor());
        arch->applySubText(*part);
      }
    }
  }
  hit.m_bReplaced = 1;
  hit.m_strTextForDis = shownText;
  // m_strContents is overwritten only when it already held something.
  if (!hit.m_strContents.empty()) hit.m_strContents = shownText;
  return true;
}

void TextHighlighter::close() {
  if (m_shown == Shown::kWholeEntity) redraw(m_id, 4);
  if (m_shown == Shown::kInText) {
    // The entity is opened for write only when the editor was modified, so showing without
    // replacing writes nothing.
    const bool modified = m_editor.isModified();
    // Written only when something was replaced; else read, to unload.
    std::optional<TextWriteOpen> write;
    std::optional<YqDbObjectPointer<YqDbEntity>> read;
    if (modified) write.emplace(m_id);
    else read.emplace(m_id, YqDb::kForRead);
    YqDbEntity* ent = modified ? write->entity() : read->get();
    auto* leader = YqDbMLeader::cast(ent);
    if (m_leaderText) {
      m_editor.closeEditor(m_leaderText.get(), true);
      if (leader && modified) leader->setMText(m_leaderText.get());
    } else if (m_scratch) {
      m_editor.closeEditor(m_scratch.get(), true);
      const YqString text = m_scratch->textString();
      if (leader && modified) {
        // A leader here means the scratch text held an attribute value; otherwise it held an
        // architecture sub-text.
        leader->setBlockAttributeValue(m_leaderDef, text);
      } else if (auto* arch = LxDbEntity::cast(ent); arch && modified) {
        if (std::unique_ptr<LxDbSubText> part = subTextOf(*arch, m_role, m_place)) {
          part->setText(text);
          arch->applySubText(*part);
        }
      }
    } else if (auto* text = YqDbText::cast(ent)) {
      m_editor.closeEditor(text, true);
    } else if (auto* dim = YqDbDimension::cast(ent)) {
      m_editor.closeEditor(dim, true);
    } else if (auto* mtext = YqDbMText::cast(ent)) {
      m_editor.closeEditor(mtext, true);
    }
  }
  // Whatever could not be closed on its entity (it is gone) is dropped.
  m_editor = CYqFindCmdTextEditorEx();
  m_leaderText.reset();
  m_scratch.reset();
  m_entries.clear();
  m_shown = Shown::kNone;
  m_id = YqDbObjectId();
  m_owner = YqDbObjectId();
}
