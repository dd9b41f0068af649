/*
 * Reads rows of a result table back into TextHit and compares hits field by field.
 * TextHitReader::read maps statement columns 1 to 35 onto the fields by index, converting texts
 * from UTF-8 and identifiers from their stored integers. readTextHit builds a fresh reader for
 * each call, so it converts the layout name on every row. A reader kept across the rows of one
 * statement converts the name again only when its raw bytes change.
 */
#include "TextHit.h"

#include <sqlite3.h>

namespace {

// A NULL or zero-length column gives an empty string, so a text field assigned from it becomes an
// empty SharedText with no string behind it.
YqString columnText(sqlite3_stmt* stmt, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  const int bytes = sqlite3_column_bytes(stmt, col);
  if (!p || bytes <= 0) return {};
  return yq::fromUtf8(std::string_view(p, static_cast<size_t>(bytes)));
}

// A stored 0 stands for a null id, so only nonzero values are converted and 0 leaves the default
// id.
YqDbObjectId columnId(sqlite3_stmt* stmt, int col) {
  YqDbObjectId id;
  const int64_t v = sqlite3_column_int64(stmt, col);
  if (v != 0) id.setFromOldId(v);
  return id;
}

}  // namespace

// The two SharedText fields compare by content when they do not share a string, and m_mat compares
// with its own ==, so the transform must match exactly.
bool operator==(const TextHit& a, const TextHit& b) {
  return a.m_entType == b.m_entType && a.m_entOwnerType == b.m_entOwnerType &&
         a.m_FilteredInvisible == b.m_FilteredInvisible && a.m_strSpaceName == b.m_strSpaceName &&
         a.m_strTextForDis == b.m_strTextForDis && a.m_strContents == b.m_strContents &&
         a.m_nTextSort == b.m_nTextSort && a.m_nTextNumber == b.m_nTextNumber &&
         a.m_nTextType == b.m_nTextType && a.m_bReplaced == b.m_bReplaced &&
         a.m_bLayerLock == b.m_bLayerLock && a.m_bBlkTblRecIgnore == b.m_bBlkTblRecIgnore &&
         a.m_id == b.m_id && a.m_layerId == b.m_layerId && a.m_idBelong == b.m_idBelong &&
         a.m_idBlkTblRec == b.m_idBlkTblRec && a.m_idFromMleaderAttDef == b.m_idFromMleaderAttDef &&
         a.m_idOutermostBlk == b.m_idOutermostBlk && a.m_mat == b.m_mat && a.m_nIndex == b.m_nIndex;
}

void readTextHit(sqlite3_stmt* stmt, TextHit& hit) { TextHitReader().read(stmt, hit); }

void TextHitReader::read(sqlite3_stmt* stmt, TextHit& hit) {
  hit.m_entType = sqlite3_column_int(stmt, 1);
  hit.m_entOwnerType = sqlite3_column_int(stmt, 2);
  hit.m_FilteredInvisible = sqlite3_column_int(stmt, 3);
  const auto* space = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4));
  // The text pointer is fetched before the byte count, so the count is that of the text form. A
  // NULL column gives a null pointer and 0 bytes, which becomes an empty view.
  const std::string_view space8(space ? space : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 4)));
  // Only a change in the raw bytes converts again. For example, 500 rows of one layout followed by
  // 300 of another make two conversions. An empty cached name is always refreshed.
  if (space8 != m_layout8 || m_layout8.empty()) {
    m_layout8.assign(space8);
    m_layout = columnText(stmt, 4);
  }
  // Every hit gets a copy of the cached converted name.
  hit.m_strSpaceName = m_layout;
  hit.m_strTextForDis = columnText(stmt, 5);
  hit.m_strContents = columnText(stmt, 6);
  hit.m_nTextSort = sqlite3_column_int(stmt, 7);
  hit.m_nTextNumber = sqlite3_column_int(stmt, 8);
  hit.m_nTextType = sqlite3_column_int(stmt, 9);
  hit.m_bReplaced = sqlite3_column_int(stmt, 10);
  hit.m_bLayerLock = sqlite3_column_int(stmt, 11);
  hit.m_bBlkTblRecIgnore = sqlite3_column_int(stmt, 12);
  hit.m_id = columnId(stmt, 13);
  hit.m_layerId = columnId(stmt, 14);
  hit.m_idBelong = columnId(stmt, 15);
  hit.m_idBlkTblRec = columnId(stmt, 16);
  hit.m_idFromMleaderAttDef = columnId(stmt, 17);
  hit.m_idOutermostBlk = columnId(stmt, 18);
  hit.m_nIndex = sqlite3_column_int64(stmt, 19);
  // The matrix is read row-major from columns 20 to 35: entry[r][c] comes from column 20 + 4r + c,
  // so entry[1][2] reads column 26.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) hit.m_mat.entry[r][c] = sqlite3_column_double(stmt, 20 + r * 4 + c);
}
