#pragma once
// The console summary of an open drawing: version, code page, layouts,
// layers with their states, entity counts by kind and the number of texts
// (the drawing's own: not those of its external references), then its
// external references, nested ones under theirs.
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
  struct Xref {
    int depth = 0;  // 0: the drawing's own; 1: one of their drawings'; ...
    std::string name;
    std::string path;  // as stored
    std::string state;  // xrefStatusText
  };
  std::vector<Xref> xrefs;

  static DrawingSummary of(const YqDbDatabase& db);
  void print(std::ostream& out) const;
};
