#pragma once
// The filer through which an object of a module's class reads its own tags
// (dxfInFields): the tags of its record after the "0" tag, without the
// handle, owner, application groups and extended data. Point codes (10-18,
// 110-112, 210, 1010-1013) come as one item with the y and z tags that
// follow; strings are decoded with the file's codec; handle codes give ids.
#include "DxfTag.h"
#include "YqDbDxfFiler.h"

#include <span>
#include <vector>

namespace yqdxf {

class DxfReadContext;

class DxfInFiler final : public YqDbDxfFiler {
 public:
  DxfInFiler(DxfReadContext& ctx, std::vector<DxfTag> tags);

  bool atEnd() const override { return m_pos >= m_tags.size(); }
  Yqx::ErrorStatus readItem(Item& item) override;
  Yqx::ErrorStatus pushBackItem() override;

  Yqx::ErrorStatus writeString(int, YqStringView) override { return Yqx::eNotApplicable; }
  Yqx::ErrorStatus writeInt(int, int64_t) override { return Yqx::eNotApplicable; }
  Yqx::ErrorStatus writeDouble(int, double) override { return Yqx::eNotApplicable; }
  Yqx::ErrorStatus writePoint3d(int, const YqGePoint3d&) override { return Yqx::eNotApplicable; }
  Yqx::ErrorStatus writeObjectId(int, YqDbObjectId) override { return Yqx::eNotApplicable; }

 private:
  DxfReadContext& m_ctx;
  std::vector<DxfTag> m_tags;
  size_t m_pos = 0;
  size_t m_last = 0;  // position before the last readItem
};

}  // namespace yqdxf
