#include "CYQXCmdsApp.h"

#include "CBackground.h"
#include "CPtKzSystem.h"
#include "CommandMarks.h"
#include "CYqFindEntResultPalette.h"
#include "FindEntReactors.h"
#include "TextBatchFind.h"
#include "TextFindPaletteLoad.h"
#include "YqDbFindMark.h"
#include "YqDbMark.h"
#include "YqDbStatisticsMark.h"
#include "YqEdCommandLine.h"
#include "YqEdToolCommands.h"
#include "YqFindRes.h"
#include "YqFindCommandTable.h"
#include "YqFindContext.h"
#include "YqFindModule.h"

using namespace yqfind;

namespace {
// Control ids of the module's toolbar buttons.
constexpr int kToolFind = 61901;
constexpr int kToolFigureStatistics = 61902;

int reportClassMismatch(ClassSlot slot) {
  yqutPrintW(findResFormat(YqFindText::ClassMismatch, {className(slot)}) + u"\n");
  return YqRx::kRetError;
}
}  // namespace

CYQXCmdsApp::CYQXCmdsApp() : YqRxYrxApp(true, true) {}

CYQXCmdsApp::~CYQXCmdsApp() = default;

int CYQXCmdsApp::On_kInitAppMsg(void* pkt) {
  const int rc = YqRxYrxApp::On_kInitAppMsg(pkt);
  // Made first: a load that fails below is still unloaded through it.
  m_context = std::make_unique<YqFindContext>();
  // Another module holds a class name of ours (a second copy of this
  // module, say): this load fails; the host sends the unload message, which
  // removes only what this copy made.
  if (!registerClass(kYqDbMark, [] { return static_cast<YqRxObject*>(new YqDbMark); }))
    return reportClassMismatch(kYqDbMark);
  if (!registerClass(kYqDbFindMark, [] { return static_cast<YqRxObject*>(new YqDbFindMark); }))
    return reportClassMismatch(kYqDbFindMark);
  if (!registerClass(kYqDbStatisticsMark, [] { return static_cast<YqRxObject*>(new YqDbStatisticsMark); }))
    return reportClassMismatch(kYqDbStatisticsMark);
  registerCommands(*m_context);
  CommandMarks::instance().attach();
  // The in-place editor shows its frame with the module's drawable.
  yqutSetTextFrameFactory(&CBackground::create);
  createTextFindPalette();
  createFindEntPalette(m_context->findEntHistory());
  createFindEntResultPalette(m_context->findEntHistory());
  // The viewer routes these commands to the host when it has a command
  // service.
  if (CPtKzSystem* viewer = CPtKzSystem::instance(); viewer && viewer->hasCommandService())
    for (const char16_t* name : {u"FIND", u"FINDSELECT", u"FINDONESEL"})
      viewer->registerCommand(name, 2);
  // Reactor classes, in load order, then the text palette's reactors.
  for (ClassSlot slot : {kFindPaletteReactor, kFindpDocReactor, kFindEntPaletteReactor,
                         kFindEntDocReactor, kFindEntResultPaletteReactor,
                         kFindEntResultDocReactor, kFindEntLayoutManagerReactor,
                         kYqFindEntMarkDatabaseReactor})
    if (!registerClass(slot)) return reportClassMismatch(slot);
  attachTextFindReactors();
  attachFindEntReactors();
  attachFindEntResultReactors();
  // The shell's search of many drawings runs through this module.
  yqedSetBatchFindService(&m_context->batchFind());
  // The two windows' commands on the host's toolbar and Tools menu.
  yqedAddToolCommand({kToolFind, findResText(YqFindText::FindTextTool), u"FIND", u"Ctrl+F"});
  yqedAddToolCommand({kToolFigureStatistics, findResText(YqFindText::FigureStatsTool), u"FINDENT_menu", {}});
  return rc;
}

int CYQXCmdsApp::On_kUnloadAppMsg(void* pkt) {
  YqRxYrxApp::On_kUnloadAppMsg(pkt);
  yqedRemoveToolCommand(kToolFind);
  yqedRemoveToolCommand(kToolFigureStatistics);
  // Everything the module made leaves the host before its classes do.
  if (m_context) m_context->end();
  forgetCommandContext();
  m_context.reset();
  unregisterClass(kYqDbMark);
  unregisterClass(kYqDbFindMark);
  unregisterClass(kYqDbStatisticsMark);
  for (ClassSlot slot : {kFindPaletteReactor, kFindpDocReactor, kFindEntPaletteReactor,
                         kFindEntDocReactor, kFindEntResultPaletteReactor,
                         kFindEntResultDocReactor, kFindEntLayoutManagerReactor,
                         kYqFindEntMarkDatabaseReactor})
    unregisterClass(slot);
  return YqRx::kRetOK;
}
