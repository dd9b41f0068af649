// The in-place editor's texts with fields: the loaded string lined up with
// its root field's code, so that an edit of the literal text can be made in
// the code as well and no child field's value is ever overwritten.
#include <string>

#include "CYqFindCmdTextEditor.h"
#include "YqDbEntity.h"
#include "YqDbField.h"

namespace {

YqString placeholder(int n) { return u"%<\\_FldIdx " + yq::fromUtf8(std::to_string(n)) + u">%"; }

uint32_t u32(size_t v) { return static_cast<uint32_t>(v); }

}  // namespace

void CYqFindCmdTextEditor::loadField(const YqDbEntity* entity) {
  m_fieldId = YqDbField::fieldOfText(entity);
  m_bField = !m_fieldId.isNull() || m_raw.find(u"%<\\") != YqString::npos;
  m_bFieldEditable = false;
  m_fieldValues.clear();
  m_fieldHoles.clear();
  if (m_fieldId.isNull()) return;
  YqDbObjectPointer<YqDbField> field(m_fieldId, YqDb::kForRead);
  if (!field) return;
  m_fieldCode = field->getFieldCode();
  m_bFieldValueIsText = field->valueText() == m_raw;
  // The placeholders in order; any other field code in the literal text
  // could not be told from the text.
  size_t from = 0;
  for (int n = 0; n < field->childCount(); ++n) {
    const YqString hole = placeholder(n);
    const size_t at = m_fieldCode.find(hole, from);
    if (at == YqString::npos) return;
    if (m_fieldCode.substr(from, at - from).find(u"%<\\") != YqString::npos) return;
    m_fieldHoles.push_back({u32(at), u32(at + hole.size())});
    from = at + hole.size();
  }
  if (m_fieldCode.find(u"%<\\", from) != YqString::npos) return;
  // The string: the literal pieces of the code, a child's value between two.
  const auto piece = [this](size_t k) {
    const size_t begin = k == 0 ? 0 : m_fieldHoles[k - 1].end;
    const size_t end = k < m_fieldHoles.size() ? m_fieldHoles[k].begin : m_fieldCode.size();
    return YqStringView(m_fieldCode).substr(begin, end - begin);
  };
  const size_t holes = m_fieldHoles.size();
  if (YqStringView(m_raw).substr(0, piece(0).size()) != piece(0)) return;
  size_t at = piece(0).size();
  for (size_t k = 0; k < holes; ++k) {
    const YqStringView next = piece(k + 1);
    size_t valueEnd;
    if (k + 1 == holes) {
      if (m_raw.size() < at + next.size() || YqStringView(m_raw).substr(m_raw.size() - next.size()) != next)
        return;
      valueEnd = m_raw.size() - next.size();
    } else {
      valueEnd = m_raw.find(next, at);
      if (valueEnd == YqString::npos) return;
    }
    m_fieldValues.push_back({u32(at), u32(valueEnd)});
    at = valueEnd + next.size();
  }
  if (at != m_raw.size()) return;
  m_bFieldEditable = true;
}

bool CYqFindCmdTextEditor::editField(size_t begin, size_t end, YqStringView newText) {
  if (!m_bFieldEditable) return false;
  // Where the edit lies in the code: the values before it give way to their
  // placeholders.
  int64_t shift = 0;
  for (size_t k = 0; k < m_fieldValues.size(); ++k) {
    const YqTextSpan& v = m_fieldValues[k];
    const bool touches = begin == end ? v.begin < begin && begin < v.end : begin < v.end && v.begin < end;
    if (touches) return false;
    if (v.end <= begin) shift += int64_t(m_fieldHoles[k].end - m_fieldHoles[k].begin) - int64_t(v.end - v.begin);
  }
  const size_t codeBegin = size_t(int64_t(begin) + shift);
  m_fieldCode.replace(codeBegin, end - begin, newText);
  const int64_t delta = int64_t(newText.size()) - int64_t(end - begin);
  for (size_t k = 0; k < m_fieldValues.size(); ++k) {
    if (m_fieldValues[k].begin < end) continue;
    m_fieldValues[k] = {u32(m_fieldValues[k].begin + delta), u32(m_fieldValues[k].end + delta)};
    m_fieldHoles[k] = {u32(m_fieldHoles[k].begin + delta), u32(m_fieldHoles[k].end + delta)};
  }
  return true;
}

Yqx::ErrorStatus CYqFindCmdTextEditor::writeField() const {
  YqDbField* field = nullptr;
  Yqx::ErrorStatus es = yqdbOpenObject(field, m_fieldId, YqDb::kForWrite);
  if (es != Yqx::eOk) return es;
  es = field->setFieldCode(m_fieldCode);
  if (es == Yqx::eOk && m_bFieldValueIsText) es = field->setValueText(m_raw);
  field->close();
  return es;
}
