#pragma once
// Generated drawings for the benchmarks: the empty R2018 template drawing of
// this folder with N entities inserted into its ENTITIES section.
#include <cstddef>
#include <string>

namespace yqbench {
enum class EntityMix {
  Lines,  // LINE only: the "simple entity" of the memory figure
  Mixed,  // lines, circles, arcs, polylines, texts (Chinese), multiline texts
};
// The drawing as DXF text. Deterministic for (count, mix).
std::string makeDrawing(size_t count, EntityMix mix);
// Writes the drawing once into the build's bench folder and returns its path.
std::string drawingFile(size_t count, EntityMix mix);
}  // namespace yqbench
