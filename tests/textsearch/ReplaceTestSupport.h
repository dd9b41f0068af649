#pragma once
// Hits of a drawing read by our reader, as a search lists them, for the
// replacement tests.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "TextHit.h"
#include "YqString.h"
#include "YqTextMatcher.h"

class YqDbDatabase;

namespace replacetest {

constexpr uint32_t kCase = YqTextMatcher::kMatchCase | YqTextMatcher::kAccent;

std::unique_ptr<YqDbDatabase> readDrawing(const std::filesystem::path& path);

// The hits of find in every layout, one per occurrence numbered from 0 (as
// the store numbers them), hidden texts left out, in drawing order.
std::vector<TextHit> hitsOf(YqDbDatabase& db, YqStringView find, uint32_t options = kCase);

}  // namespace replacetest
