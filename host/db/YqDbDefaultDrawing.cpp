// What every new drawing holds (see YqDbDatabase's constructor).
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabaseImpl.h"
#include "YqDbDictionary.h"
#include "YqDbDimStyleTable.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLayout.h"
#include "YqDbLinetypeTable.h"
#include "YqDbLinetypeTableRecord.h"
#include "YqDbRegAppTable.h"
#include "YqDbRegAppTableRecord.h"
#include "YqDbTextStyleTable.h"
#include "YqDbTextStyleTableRecord.h"
#include "YqDbUCSTable.h"
#include "YqDbViewTable.h"
#include "YqDbViewportTable.h"

namespace {
template <class R>
R* newRecord(YqDbSymbolTable* table, YqStringView name, YqDbObjectId& id) {
  // The new record is added to the table under its name. The id comes back through the out
  // parameter, and the record stays open for write.
  auto* r = new R;
  r->setName(name);
  table->add(id, r);
  return r;  // open for write
}
}  // namespace

void YqDbDatabase::Impl::buildDefaultDrawing() {
  const bool recording = undo.recording;
  // Recording is off while the defaults are built, so none of them can be undone, and it is
  // restored at the end.
  undo.recording = false;
  std::vector<YqDbObject*> open;  // everything made here, closed at the end
  auto addRoot = [&](RootObject which, YqDbObject* obj) {
    YqDbObjectId id;
    // Roots have no owner and take the next free handle. The returned status is not checked.
    addObject(id, obj, YqDbObjectId(), YqDbHandle());
    roots[which] = id;
    open.push_back(obj);
    return obj;
  };

  auto* nod = static_cast<YqDbDictionary*>(addRoot(kNamedObjectsDictionary, new YqDbDictionary));
  auto* blocks = static_cast<YqDbSymbolTable*>(addRoot(kBlockTable, new YqDbBlockTable));
  auto* layers = static_cast<YqDbSymbolTable*>(addRoot(kLayerTable, new YqDbLayerTable));
  auto* styles = static_cast<YqDbSymbolTable*>(addRoot(kTextStyleTable, new YqDbTextStyleTable));
  auto* linetypes = static_cast<YqDbSymbolTable*>(addRoot(kLinetypeTable, new YqDbLinetypeTable));
  addRoot(kViewTable, new YqDbViewTable);
  addRoot(kUcsTable, new YqDbUCSTable);
  addRoot(kViewportTable, new YqDbViewportTable);
  auto* apps = static_cast<YqDbSymbolTable*>(addRoot(kRegAppTable, new YqDbRegAppTable));
  addRoot(kDimStyleTable, new YqDbDimStyleTable);

  YqDbObjectId id, continuous;
  // The ids of ByBlock and ByLayer are overwritten in the scratch id; only Continuous is kept, for
  // layer 0.
  open.push_back(newRecord<YqDbLinetypeTableRecord>(linetypes, u"ByBlock", id));
  open.push_back(newRecord<YqDbLinetypeTableRecord>(linetypes, u"ByLayer", id));
  auto* solid = newRecord<YqDbLinetypeTableRecord>(linetypes, u"Continuous", continuous);
  solid->setComments(u"Solid line");
  open.push_back(solid);

  // clayer and, below, textstyle are filled through the out parameter.
  auto* layer0 = newRecord<YqDbLayerTableRecord>(layers, u"0", clayer);
  layer0->setColor(YqCmColor::byAci(7));
  layer0->setLinetypeObjectId(continuous);
  open.push_back(layer0);

  auto* standard = newRecord<YqDbTextStyleTableRecord>(styles, u"Standard", textstyle);
  standard->setFileName(u"txt");
  open.push_back(standard);

  open.push_back(newRecord<YqDbRegAppTableRecord>(apps, u"ACAD", id));

  YqDbObjectId modelId, paperId;
  auto* model = newRecord<YqDbBlockTableRecord>(blocks, u"*Model_Space", modelId);
  auto* paper = newRecord<YqDbBlockTableRecord>(blocks, u"*Paper_Space", paperId);
  open.push_back(model);
  open.push_back(paper);

  auto* layoutDict = new YqDbDictionary;
  YqDbObjectId layoutDictId;
  nod->setAt(u"ACAD_LAYOUT", layoutDict, layoutDictId);
  open.push_back(layoutDict);
  // Each layout is linked both ways: the layout names its block, and the block names its layout.
  auto addLayout = [&](YqStringView name, int tab, YqDbBlockTableRecord* block) {
    auto* layout = new YqDbLayout;
    layout->setLayoutName(name);
    layout->setTabOrder(tab);
    layout->setBlockTableRecordId(block->objectId());
    YqDbObjectId layoutId;
    layoutDict->setAt(name, layout, layoutId);
    block->setLayoutId(layoutId);
    open.push_back(layout);
  };
  addLayout(u"Model", 0, model);
  addLayout(u"Layout1", 1, paper);

  // Every object made here is still open for write and holds one exclusive lock level. Closing
  // them, newest first, gives those levels back.
  for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->close();
  // Layout1's block is the paper space shown once tilemode is turned off. Tilemode starts on, so
  // model space is current.
  currentLayoutBlock = paperId;
  tilemode = true;
  dxfVersion = "AC1032";
  codePage = "ANSI_1252";
  undo.recording = recording;
}
