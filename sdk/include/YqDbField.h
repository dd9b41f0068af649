#pragma once
// YqDbField: a field of a text (DXF FIELD). The field code holds the text with
// a placeholder "%<\_FldIdx N>%" for each child field N; the evaluated text
// is kept as last computed.
//
// A text that holds a field reaches it through its extension dictionary:
// dictionary "ACAD_FIELD" -> entry "TEXT" -> YqDbField.
#include <vector>

#include "YqDbObject.h"

class YqDbField : public YqDbObject {
  YQRX_DECLARE_MEMBERS(YqDbField)
 public:
  YqDbField();
  ~YqDbField() override;

  const YqString& getFieldCode() const { return m_code; }  // DXF 2 (+ 3)
  Yqx::ErrorStatus setFieldCode(YqStringView code);
  const YqString& evaluatorId() const { return m_evaluatorId; }  // DXF 1, e.g. "_text"
  Yqx::ErrorStatus setEvaluatorId(YqStringView id);
  const YqString& valueText() const { return m_valueText; }  // evaluated text (DXF 301)
  Yqx::ErrorStatus setValueText(YqStringView text);

  int childCount() const { return static_cast<int>(m_children.size()); }
  YqDbObjectId getChild(int index) const;  // null for a bad index
  const std::vector<YqDbObjectId>& childIds() const { return m_children; }  // DXF 360
  Yqx::ErrorStatus setChildIds(std::vector<YqDbObjectId> children);
  const std::vector<YqDbObjectId>& objectIds() const { return m_objects; }  // DXF 331
  Yqx::ErrorStatus setObjectIds(std::vector<YqDbObjectId> objects);

  // The field of a text: extension dictionary -> "ACAD_FIELD" -> "TEXT";
  // null when obj has none. Opens nothing (obj and the dictionaries may be
  // open in any mode); on a reader thread, hold the read lock.
  static YqDbObjectId fieldOfText(const YqDbObject* obj);

  YqDbField* clone() const override { return new YqDbField(*this); }

 protected:
  YqDbField(const YqDbField&) = default;
  YqDbField& operator=(const YqDbField&) = default;

 private:
  YqString m_evaluatorId;
  YqString m_code;
  YqString m_valueText;
  std::vector<YqDbObjectId> m_children;
  std::vector<YqDbObjectId> m_objects;
};
