#pragma once
// The set of all attribute tables, built once on first use from the mapping
// families (DxfMaps.h). Read-only afterwards, so any thread may query it.
#include <string_view>
#include <unordered_map>
#include <vector>

class YqRxClass;

namespace yqdxf {

class DxfTypeMap;
enum class DxfMapKind : uint8_t;

class DxfTypeMapRegistry {
 public:
  static const DxfTypeMapRegistry& instance();

  const DxfTypeMap* byId(uint16_t id) const;
  const DxfTypeMap* byName(std::string_view dxfName, DxfMapKind kind) const;
  const DxfTypeMap* byClass(const YqRxClass* cls) const;
  const std::vector<DxfTypeMap*>& all() const { return m_maps; }

 private:
  DxfTypeMapRegistry();
  std::vector<DxfTypeMap*> m_maps;  // id = index + 1
  std::unordered_map<std::string_view, const DxfTypeMap*> m_byName[4];
  std::unordered_map<const YqRxClass*, const DxfTypeMap*> m_byClass;
};

}  // namespace yqdxf
