#include "FindCmdSetVauleImpl.h"

#include <vector>

#include "CYqFindCmdTextEditor.h"
#include "YqDbDimension.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqTextMatcher.h"

FindCmdSetVauleImpl::FindCmdSetVauleImpl(const FindCmdSetVauleImpl& other) = default;

FindCmdSetVauleImpl::FindCmdSetVauleImpl(FindCmdSetVauleImpl&& other) noexcept
    : m_strFind(other.m_strFind),
      m_strReplace(other.m_strReplace),
      m_strExpected(other.m_strExpected),
      m_bPending(other.m_bPending) {}

FindCmdSetVauleImpl& FindCmdSetVauleImpl::operator=(const FindCmdSetVauleImpl& other) = default;

FindCmdSetVauleImpl& FindCmdSetVauleImpl::operator=(FindCmdSetVauleImpl&& other) noexcept {
  if (this != &other) *this = static_cast<const FindCmdSetVauleImpl&>(other);
  return *this;
}

void FindCmdSetVauleImpl::setValues(YqStringView findText, YqStringView replaceText, YqStringView expectedText) {
  m_strFind = YqString(findText);
  m_strReplace = YqString(replaceText);
  m_strExpected = YqString(expectedText);
  m_bPending = true;
}

namespace {

template <class Entity>
bool applyTo(Entity* entity, const FindCmdSetVauleImpl& value) {
  CYqFindCmdTextEditor editor;
  if (editor.invoke(entity, false) != Yqx::eOk) return false;
  int replaced = 0;
  // A non-empty expected text must equal the editor's whole text, otherwise nothing is replaced.
  const bool guardOk = value.expectedText().empty() || editor.getTextInTxtEditor() == value.expectedText();
  // Texts holding fields are left unchanged; in both skipped cases the editor is still closed
  // below.
  if (guardOk && !editor.holdsField()) {
    std::vector<struRepInfo> reps;
    replaced = editor.replaceAllMatchItems(YqTextMatcher::kMatchCase | YqTextMatcher::kAccent, value.findText(),
                                           value.replaceText(), reps);
  }
  // closeEditor runs on every path after a successful invoke, so the editor is never left open;
  // the result is true only when at least one occurrence was replaced and the close succeeded.
  const Yqx::ErrorStatus es = editor.closeEditor(entity, false);
  return replaced > 0 && es == Yqx::eOk;
}

}  // namespace

bool FindCmdSetVauleImpl::setFindValue(YqDbEntity* entity) const {
  if (entity == nullptr || m_strFind.empty()) return false;
  if (YqDbMText* mtext = YqDbMText::cast(entity)) return applyTo(mtext, *this);
  if (YqDbText* text = YqDbText::cast(entity)) return applyTo(text, *this);
  if (YqDbDimension* dim = YqDbDimension::cast(entity)) return applyTo(dim, *this);
  return false;
}

// Returns whether a pending value was consumed, not whether it replaced anything; the flag is
// cleared first, so a failed apply is not retried.
bool FindCmdSetVauleImpl::toDo(YqDbEntity* entity) {
  if (!m_bPending) return false;
  m_bPending = false;
  setFindValue(entity);
  return true;
}
