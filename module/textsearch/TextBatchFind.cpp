/*
 * Runs one batch search in the current drawing. It checks the pattern, queries the store over the
 * whole drawing, lists the hits without hidden texts, and when replacing runs Replace All.
 * RequestAnswers answers the write-back's questions from the request and turns each external
 * reference into a note. result.hits stays index-aligned with hits so that replaced texts can be
 * marked afterwards.
 */
#include "TextBatchFind.h"

#include <string>

#include "FindResultDb.h"
#include "FindResultDocumentSync.h"
#include "FindResultManager.h"
#include "TextFindSwitches.h"
#include "TextHit.h"
#include "TextHitQuery.h"
#include "TextKindNames.h"
#include "TextReplaceRun.h"
#include "YqApDocument.h"
#include "YqFindRes.h"

namespace {

// The confirmations, answered once for every drawing by the request.
class RequestAnswers : public TextReplaceQuestions {
 public:
  RequestAnswers(const YqBatchFindRequest& r, YqBatchFindResult& result) : m_request(r), m_result(result) {}
  int lockedLayer() override {
    switch (m_request.locked) {
      case YqBatchFindRequest::Locked::kKeep: return 0;
      case YqBatchFindRequest::Locked::kUnlock: return 1;
      case YqBatchFindRequest::Locked::kSkip: return 2;
    }
    // Reached only when locked holds a value outside the enumerators; skipping is the fallback.
    return 2;
  }
  // 0 replaces inside every block and 2 skips them all; the block name plays no part.
  int block(YqStringView) override { return m_request.inBlocks ? 0 : 2; }
  void externalReference(YqStringView name) override {
    m_result.notes.push_back(findResFormat(YqFindText::XrefTextsNotReplaced, {YqString(name)}));
  }

 private:
  const YqBatchFindRequest& m_request;
  YqBatchFindResult& m_result;
};

TextFindSwitches switchesOf(const YqBatchFindRequest& r) {
  TextFindSwitches s;
  s.matchCase = r.matchCase;
  s.wholeText = r.wholeText;
  s.wholeWord = r.wholeWord;
  s.wildcards = r.wildcards;
  s.regex = r.regex;
  return s;
}

}  // namespace

bool TextBatchFind::run(const YqBatchFindRequest& request, YqBatchFindResult& result) {
  // Reset first, so a failure leaves no hits or notes from an earlier run.
  result = YqBatchFindResult();
  const TextFindSwitches switches = switchesOf(request);
  // The replacement is checked only when replacing, for the groups it names.
  result.error = switches.problem(request.find, request.replacing ? YqStringView(request.replace) : YqStringView());
  if (!result.error.empty()) return false;
  std::vector<TextHit> hits;
  if (!queryCurrentDrawing(TextHitScope::kDrawing, request.find, switches.queryFlags(), {}, hits)) {
    result.error = findResText(YqFindText::TextsNotSearchable);
    const std::string reason = FindResultManager::instance().store().openError();
    if (!reason.empty()) result.error += u" " + yq::fromUtf8(reason);
    return false;
  }
  result.notes = indexLeftOutNotes(curDoc());
  // Hidden texts go before result.hits is built, so index i names the same text in both vectors,
  // which the marking loop below relies on.
  TextKindNames::dropHidden(hits);
  result.hits.reserve(hits.size());
  for (const TextHit& h : hits) {
    YqBatchFindHit& out = result.hits.emplace_back();
    out.layout = h.m_strSpaceName;
    out.kind = TextKindNames::name(h);
    out.text = h.m_strTextForDis.str();
  }
  if (!request.replacing || hits.empty()) return true;

  RequestAnswers answers(request, result);
  TextReplaceState state;
  TextReplaceRequest replace;
  replace.find = request.find;
  replace.replace = request.replace;
  replace.optionWord = switches.matchOptionWord();
  TextReplaceRun run(state, answers, replace);
  {
    // The batch's scope bounds Replace All, so the store is brought up to date once, when it ends,
    // and not for each object written.
    const FindResultSyncBatch batch;  // the store follows once, at the end
    run.replaceAll(hits);
  }
  for (size_t i = 0; i < hits.size(); ++i) {
    if (!hits[i].m_bReplaced) continue;
    result.hits[i].changed = true;
    result.hits[i].newText = hits[i].m_strTextForDis.str();
  }
  result.changedObjects = state.changedObjects;
  return true;
}
