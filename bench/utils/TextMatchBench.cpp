// Occurrence counting and Replace All throughput of the text match service
// over 1M generated texts of mixed length and formatting: a third plain
// Latin (accents, ß, full-width forms, mixed case), a third Chinese, a third
// MTEXT contents with format codes (colour, font, height groups, \P, stacks,
// codes inside words). The argument is the match option word.
//   build/h-tm-rel/bin/bench_textmatch [--benchmark_filter=...]
// texts_per_s is the throughput; matches the occurrences found (or replaced)
// per pass, the same for every repetition.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "CYqFindCmdTextEditor.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqMTextParser.h"
#include "YqTextMatcher.h"

namespace {

constexpr size_t kTexts = 1'000'000;

enum class TextKind { kLatin, kChinese, kMText };

struct Corpus {
  std::vector<YqString> texts;
  std::vector<TextKind> kinds;
};

const char16_t* const kLatinWords[] = {
    u"door",   u"Door",    u"DOOR",   u"window", u"wall",     u"café",   u"cafe",
    u"Straße", u"STRASSE", u"Ｄｏｏｒ", u"12.5",   u"M20",      u"beam",   u"steel",
    u"doorway", u"indoor", u"naïve",  u"İzmir",  u"d-or",     u"concrete", u"Ø25",
};
const char16_t* const kChineseWords[] = {
    u"门", u"窗", u"门窗", u"墙", u"楼梯", u"钢", u"梁", u"柱", u"１２", u"卫生间",
    u"厨房", u"（", u"）", u"，", u"M12", u"门洞", u"防火门",
};

// Number of words: mostly short labels, some notes, a few long paragraphs.
int wordCount(std::mt19937& rng) {
  const int bucket = static_cast<int>(rng() % 100);
  if (bucket < 70) return 1 + static_cast<int>(rng() % 6);
  if (bucket < 95) return 7 + static_cast<int>(rng() % 24);
  return 31 + static_cast<int>(rng() % 90);
}

template <size_t N>
const char16_t* pick(std::mt19937& rng, const char16_t* const (&words)[N]) {
  return words[rng() % N];
}

YqString latinText(std::mt19937& rng) {
  YqString s;
  const int n = wordCount(rng);
  for (int i = 0; i < n; ++i) {
    if (i > 0) s += (rng() % 8 == 0) ? u", " : u" ";
    s += pick(rng, kLatinWords);
  }
  return s;
}

YqString chineseText(std::mt19937& rng) {
  YqString s;
  const int n = wordCount(rng);
  for (int i = 0; i < n; ++i) s += pick(rng, kChineseWords);
  return s;
}

YqString mtextContents(std::mt19937& rng) {
  YqString s;
  if (rng() % 2 == 0) s += u"\\fArial|b0|i0|c0|p34;";
  const int n = wordCount(rng);
  for (int i = 0; i < n; ++i) {
    if (i > 0) s += (rng() % 10 == 0) ? u"\\P" : u" ";
    const YqString w = (rng() % 4 == 0) ? YqString(pick(rng, kChineseWords)) : YqString(pick(rng, kLatinWords));
    switch (rng() % 10) {
      case 0: s += u"{\\C1;" + w + u"}"; break;
      case 1: s += u"{\\H2.5x;\\L" + w + u"\\l}"; break;
      case 2: s += u"\\S1/2;"; break;
      case 3:  // a code inside the word
        s += w.substr(0, w.size() / 2) + u"{\\C3;" + w.substr(w.size() / 2) + u"}";
        break;
      case 4: s += u"\\{" + w + u"\\}"; break;
      default: s += w;
    }
  }
  return s;
}

const Corpus& corpus() {
  static const Corpus c = [] {
    Corpus out;
    out.texts.reserve(kTexts);
    out.kinds.reserve(kTexts);
    std::mt19937 rng(20261213);
    for (size_t i = 0; i < kTexts; ++i) {
      const auto kind = static_cast<TextKind>(i % 3);
      out.kinds.push_back(kind);
      out.texts.push_back(kind == TextKind::kLatin     ? latinText(rng)
                          : kind == TextKind::kChinese ? chineseText(rng)
                                                       : mtextContents(rng));
    }
    return out;
  }();
  return c;
}

// The find text of a text kind: a Latin word or a Chinese one, as a pattern
// when the option word asks for wildcards.
YqStringView findFor(TextKind kind, uint32_t options) {
  const bool wild = (options & YqTextMatcher::kWildcards) != 0;
  if (kind == TextKind::kChinese) return wild ? u"门?" : u"门";
  return wild ? u"d?or" : u"door";
}

YqStringView replacementFor(TextKind kind) { return kind == TextKind::kChinese ? u"门扇" : u"gate"; }

void setRate(benchmark::State& state, int64_t matches) {
  state.counters["texts_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kTexts), benchmark::Counter::kIsRate);
  state.counters["matches"] = static_cast<double>(matches);
}

// The matcher alone on the plain text (MTEXT parsed to its plain text first).
void BM_CountMatcher(benchmark::State& state) {
  const Corpus& c = corpus();
  const auto options = static_cast<uint32_t>(state.range(0));
  int64_t matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (size_t i = 0; i < kTexts; ++i) {
      const TextKind kind = c.kinds[i];
      const YqString plain = kind == TextKind::kMText ? YqMTextParser::toPlainText(c.texts[i]) : c.texts[i];
      matches += YqTextMatcher::count(plain, findFor(kind, options), options);
    }
  }
  setRate(state, matches);
}

// Through the in-place editor, as the search counts a text entity: load,
// count, close.
void BM_CountEditor(benchmark::State& state) {
  const Corpus& c = corpus();
  const auto options = static_cast<uint32_t>(state.range(0));
  YqDbText text;
  YqDbMText mtext;
  int64_t matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (size_t i = 0; i < kTexts; ++i) {
      const TextKind kind = c.kinds[i];
      CYqFindCmdTextEditor editor;
      if (kind == TextKind::kMText) {
        mtext.setContents(c.texts[i]);
        editor.invoke(&mtext, false);
        matches += editor.getCharCounts(options, findFor(kind, options));
        editor.closeEditor(&mtext, false);
      } else {
        text.setTextString(c.texts[i]);
        editor.invoke(&text, false);
        matches += editor.getCharCounts(options, findFor(kind, options));
        editor.closeEditor(&text, false);
      }
    }
  }
  setRate(state, matches);
}

// Replace All through the in-place editor: load, replace every occurrence,
// write back, close.
void BM_ReplaceAllEditor(benchmark::State& state) {
  const Corpus& c = corpus();
  const auto options = static_cast<uint32_t>(state.range(0));
  YqDbText text;
  YqDbMText mtext;
  std::vector<struRepInfo> reps;
  int64_t matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (size_t i = 0; i < kTexts; ++i) {
      const TextKind kind = c.kinds[i];
      CYqFindCmdTextEditor editor;
      reps.clear();
      if (kind == TextKind::kMText) {
        mtext.setContents(c.texts[i]);
        editor.invoke(&mtext, false);
        matches += editor.replaceAllMatchItems(options, findFor(kind, options), replacementFor(kind), reps);
        editor.closeEditor(&mtext, false);
        benchmark::DoNotOptimize(mtext.contents().data());
      } else {
        text.setTextString(c.texts[i]);
        editor.invoke(&text, false);
        matches += editor.replaceAllMatchItems(options, findFor(kind, options), replacementFor(kind), reps);
        editor.closeEditor(&text, false);
        benchmark::DoNotOptimize(text.textStringConst().data());
      }
    }
  }
  setRate(state, matches);
}

void optionWords(benchmark::internal::Benchmark* b) {
  b->ArgName("options");
  for (int64_t options : {0, 1, 2, 4 | 8, 16}) b->Arg(options);
  b->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CountMatcher)->Apply(optionWords);
BENCHMARK(BM_CountEditor)->Apply(optionWords);
BENCHMARK(BM_ReplaceAllEditor)->Apply(optionWords);

}  // namespace

BENCHMARK_MAIN();
