// Writes the benchmark drawings and prints their paths, one a line.
#include <iostream>

#include "BenchDrawing.h"

int main() {
  using yqbench::EntityMix;
  for (EntityMix mix : {EntityMix::Lines, EntityMix::Mixed})
    for (size_t n : {10'000, 100'000, 1'000'000}) std::cout << yqbench::drawingFile(n, mix) << "\n";
  return 0;
}
