#pragma once
// The filer through which an object of a module's class writes its own tags
// (dxfOutFields). Strings are encoded for the file; points are written as
// code, code+10, code+20. Reading is not supported (eNotApplicable).
#include "YqDbDxfFiler.h"

namespace yqdxf {

class DxfWriteContext;

class DxfOutFiler final : public YqDbDxfFiler {
 public:
  explicit DxfOutFiler(DxfWriteContext& ctx) : m_ctx(ctx) {}

  // Number of tags written so far.
  int count() const { return m_count; }

  Yqx::ErrorStatus writeString(int code, YqStringView value) override;
  Yqx::ErrorStatus writeInt(int code, int64_t value) override;
  Yqx::ErrorStatus writeDouble(int code, double value) override;
  Yqx::ErrorStatus writePoint3d(int code, const YqGePoint3d& value) override;
  Yqx::ErrorStatus writeObjectId(int code, YqDbObjectId id) override;

  bool atEnd() const override { return true; }
  Yqx::ErrorStatus readItem(Item&) override { return Yqx::eNotApplicable; }
  Yqx::ErrorStatus pushBackItem() override { return Yqx::eNotApplicable; }

 private:
  DxfWriteContext& m_ctx;
  int m_count = 0;
};

}  // namespace yqdxf
