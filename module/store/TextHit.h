#pragma once
// TextHit: one text of one drawing object as the result store keeps it (one
// row of a document's table) and as the search windows hold it.
//
// Row layout (column index -> field); column 0 is the row number "id" and is
// never read back:
//    1 m_entType             INT     text kind (TextKind, 13 = none)
//    2 m_entOwnerType        INT     kind of the first container, 13 = none
//    3 m_FilteredInvisible   INT     hidden marks (TextHit::HiddenMark)
//    4 m_strSpaceName        TEXT    layout name (model layout localised)
//    5 m_strTextForDis       TEXT    the text searched and shown
//    6 m_strContents         TEXT    a second text of the source, or empty
//    7 m_nTextSort           INT     order key of the source (hyperlink number)
//    8 m_nTextNumber         INT     occurrence number (0 as stored)
//    9 m_nTextType           INT     sub-kind of the source
//   10 m_bReplaced           INT     0 or 1
//   11 m_bLayerLock          INT     0 or 1
//   12 m_bBlkTblRecIgnore    INT     0 or 1
//   13 m_id                  BIGINT  the object that owns the text
//   14 m_layerId             BIGINT  its layer
//   15 m_idBelong            BIGINT  container whose definition holds it
//   16 m_idBlkTblRec         BIGINT  block definition that holds it
//   17 m_idFromMleaderAttDef BIGINT  attribute definition (multileader)
//   18 m_idOutermostBlk      BIGINT  outermost container in the layout
//   19 m_nIndex              BIGINT  index of the text inside its object
//   20..35 mat00..mat33      REAL    m_mat, row-major
// Identifiers are stored as YqDbObjectId::asOldId() (0 for null): a row is
// meaningful only in the process that wrote it, while its drawing is open.
// Texts are stored as UTF-8 exactly as they are (no escaping). In memory the
// two texts are SharedText: the copies of a row made per occurrence share them.
#include <cstdint>
#include <string>

#include "YqDbObjectId.h"
#include "YqGeMatrix3d.h"
#include "SharedText.h"
#include "YqString.h"

struct sqlite3_stmt;

struct TextHit {
  enum HiddenMark : int32_t {
    kInvisibleAttribute = 1,  // invisible attribute or attribute definition
    kEntityInvisible = 2,     // the object (or a container on the way) is not visible
    kLayerHidden = 4,         // its layer is off or frozen
  };
  static constexpr int32_t kNoKind = 13;

  int32_t m_entType = kNoKind;
  int32_t m_entOwnerType = kNoKind;
  int32_t m_FilteredInvisible = 0;
  YqString m_strSpaceName;
  SharedText m_strTextForDis;  // shared by the copies made per occurrence
  SharedText m_strContents;
  int32_t m_nTextSort = 0;
  int32_t m_nTextNumber = 0;
  int32_t m_nTextType = 0;
  int32_t m_bReplaced = 0;
  int32_t m_bLayerLock = 0;
  int32_t m_bBlkTblRecIgnore = 0;
  YqDbObjectId m_id;
  YqDbObjectId m_layerId;
  YqDbObjectId m_idBelong;
  YqDbObjectId m_idBlkTblRec;
  YqDbObjectId m_idFromMleaderAttDef;
  YqDbObjectId m_idOutermostBlk;
  YqGeMatrix3d m_mat;
  int64_t m_nIndex = 0;

  // Every field equal (the transform exactly).
  friend bool operator==(const TextHit& a, const TextHit& b);
};

// Fills hit from the row stmt is positioned on (a "SELECT *" of a result
// table): columns 1 to 35 as laid out above. Column 0 is not read.
void readTextHit(sqlite3_stmt* stmt, TextHit& hit);

// readTextHit for the rows of one statement: the layout name, the same in
// long runs of rows, is converted once per run.
class TextHitReader {
 public:
  void read(sqlite3_stmt* stmt, TextHit& hit);

 private:
  std::string m_layout8;
  YqString m_layout;
};
