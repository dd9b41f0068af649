#include "YqFindContext.h"

#include "CYqFindEntResultPalette.h"
#include "CommandMarks.h"
#include "FindEntAreaPick.h"
#include "FindEntHistory.h"
#include "FindEntReactors.h"
#include "FindResultDocumentSync.h"
#include "FindResultManager.h"
#include "MarkBindings.h"
#include "TextBatchFind.h"
#include "TextEditorInternal.h"
#include "TextFindPaletteLoad.h"
#include "YqBatchFind.h"

YqFindContext::YqFindContext()
    : m_batchFind(std::make_unique<TextBatchFind>()), m_findEntHistory(std::make_unique<FindEntHistory>()) {}

YqFindContext::~YqFindContext() = default;

void YqFindContext::end() {
  if (yqedBatchFindService() == m_batchFind.get()) yqedSetBatchFindService(nullptr);
  // The palette goes first: it erases its marks while they are still bound.
  releaseTextFindPalette();
  detachTextFindReactors();
  releaseFindEntPalette();
  detachFindEntReactors();
  releaseFindEntResultPalette();
  detachFindEntResultReactors();
  m_findEntHistory->clear();
  // The module's code goes with it: no reactor of it may stay attached and
  // no indexer thread may still run; the store's file goes too.
  FindResultDocumentSync::instance().releaseAll();
  // No mark of this module stays bound: its reactors would outlive it.
  CommandMarks::instance().detach();
  MarkBindings::instance().detachAll();
  // The outline and fill of the last area pick are the module's entities.
  eraseFindAreaObjects();
  yqutSetTextFrameFactory(nullptr);
  if (FindResultManager* store = FindResultManager::existingInstance()) store->reset();
}
