#pragma once
// The console summary of an open drawing: version, code page, layouts,
// layers with their states, entity counts by kind and the number of texts.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class YqDbDatabase;

struct DrawingSummary {
  struct Layer {
    std::string name;
    bool off = false, frozen = false, locked = false;
    int color = 7;
  };
  struct KindCount {
    size_t inLayouts = 0;  // entities of model and paper spaces
    size_t inBlocks = 0;   // entities of block definitions
  };
  std::string version;   // "$ACADVER", e.g. AC1032
  std::string codePage;  // "$DWGCODEPAGE"
  std::vector<std::string> layouts;  // in tab order
  std::vector<Layer> layers;         // in table order
  std::map<std::string, KindCount> kinds;  // by DXF entity name
  size_t texts = 0;  // text-bearing entities in layouts and blocks

  static DrawingSummary of(const YqDbDatabase& db);
  void print(std::ostream& out) const;
};
