// A resource library for the window kit's tests: a few texts in both
// languages, two dialog templates and a bitmap.
#include <cstddef>

#include "YqResourceLibrary.h"

namespace {

// Builds one string entry from an id and a UTF-16 literal; the length is the literal's char16_t
// count less its terminator, so u"OK" gives 6 / 2 − 1 = 2.
#define YQ_RES_TEXT(id, text) \
  YqResStringEntry { id, sizeof(text) / sizeof(char16_t) - 1, text }

// Ids 900 to 909 appear in both tables in the same order, so a lookup by id finds a text in either
// language.
constexpr YqResStringEntry kChinese[] = {
    YQ_RES_TEXT(900, u"测试面板"),  YQ_RES_TEXT(901, u"查找(&F)"), YQ_RES_TEXT(902, u"区分大小写"),
    YQ_RES_TEXT(903, u"整个图形"),  YQ_RES_TEXT(904, u"选定对象"), YQ_RES_TEXT(905, u"找到 0 个"),
    YQ_RES_TEXT(906, u"测试对话框"), YQ_RES_TEXT(907, u"确定"),    YQ_RES_TEXT(908, u"取消"),
    YQ_RES_TEXT(909, u"拾取点"),
};
constexpr YqResStringEntry kEnglish[] = {
    YQ_RES_TEXT(900, u"Test palette"), YQ_RES_TEXT(901, u"&Find"), YQ_RES_TEXT(902, u"Match case"),
    YQ_RES_TEXT(903, u"Whole drawing"), YQ_RES_TEXT(904, u"Selection"), YQ_RES_TEXT(905, u"0 found"),
    YQ_RES_TEXT(906, u"Test dialog"), YQ_RES_TEXT(907, u"OK"), YQ_RES_TEXT(908, u"Cancel"),
    YQ_RES_TEXT(909, u"Pick point"),
};
#undef YQ_RES_TEXT

// Palette dialog 500: one control of every kind.
constexpr YqResControl kPaletteControls[] = {
    {101, kYqResPushButton, 200, 10, 80, 24, 901, kYqResDefault, nullptr},
    {102, kYqResCheckBox, 10, 40, 120, 20, 902, 0, nullptr},
    {109, kYqResRadioButton, 10, 64, 120, 20, 903, kYqResGroup | kYqResChecked, nullptr},
    {110, kYqResRadioButton, 140, 64, 120, 20, 904, 0, nullptr},
    {103, kYqResEdit, 10, 10, 180, 24, 0, 0, nullptr},
    {104, kYqResDropDownList, 10, 90, 180, 24, 0, 0, nullptr},
    {105, kYqResComboBox, 10, 120, 180, 24, 0, 0, nullptr},
    {106, kYqResListCtrl, 10, 150, 300, 150, 0, 0, nullptr},
    {111, kYqResStatic, 10, 310, 200, 20, 905, 0, nullptr},
    {112, kYqResImageBox, 220, 310, 32, 32, 0, 0, "IDB_TEST_ARROW"},
    {113, kYqResPushButton, 260, 310, 32, 32, 0, 0, "IDB_TEST_ARROW"},
    {107, kYqResPushButton, 10, 350, 80, 24, 901, kYqResHidden, nullptr},
    {108, kYqResPushButton, 100, 350, 80, 24, 901, kYqResDisabled, nullptr},
    {0, kYqResGroupBox, 5, 35, 300, 55, 0, 0, nullptr},
};
// Modal dialog 501: OK, Cancel, an edit box and a button that picks a point.
constexpr YqResControl kModalControls[] = {
    {511, kYqResEdit, 10, 10, 200, 24, 0, 0, nullptr},
    {510, kYqResPushButton, 220, 10, 80, 24, 909, 0, nullptr},
    {1, kYqResPushButton, 120, 60, 80, 24, 907, kYqResDefault, nullptr},
    {2, kYqResPushButton, 210, 60, 80, 24, 908, 0, nullptr},
};
// Each control count comes from its array by sizeof, so adding a control to an array needs no
// change here.
constexpr YqResDialog kDialogs[] = {
    {500, 320, 390, 900, sizeof(kPaletteControls) / sizeof(kPaletteControls[0]), kPaletteControls},
    {501, 310, 100, 906, sizeof(kModalControls) / sizeof(kModalControls[0]), kModalControls},
};

// Rows of the bitmap as strings; kBitmaps passes their number, 11, worked out by sizeof.
const char* const kArrow[] = {
    "8 8 2 1",  "  c None", "x c #000000", "x       ", "xx      ", "xxx     ",
    "xxxx    ", "xxxxx   ", "xx      ", "x       ", "        ",
};
// The name must equal the one controls 112 and 113 give, as that string is how they refer to the
// bitmap.
constexpr YqResBitmap kBitmaps[] = {{"IDB_TEST_ARROW", sizeof(kArrow) / sizeof(kArrow[0]), kArrow}};

}  // namespace

// Only Chinese and English have tables; any other language gives nullptr and, when count is given,
// a count of 0. count may be null, in which case only the table is returned.
YQ_RES_EXPORT const YqResStringEntry* yqResStringTable(int language, size_t* count) {
  const bool zh = language == kYqResChinese;
  if (!zh && language != kYqResEnglish) {
    if (count) *count = 0;
    return nullptr;
  }
  // The count is that of the chosen table, 10 entries in each.
  if (count) *count = zh ? sizeof(kChinese) / sizeof(kChinese[0]) : sizeof(kEnglish) / sizeof(kEnglish[0]);
  return zh ? kChinese : kEnglish;
}

// Writes through count without a check, so callers must pass a valid pointer; returns dialogs 500
// and 501.
YQ_RES_EXPORT const YqResDialog* yqResDialogTable(size_t* count) {
  *count = sizeof(kDialogs) / sizeof(kDialogs[0]);
  return kDialogs;
}

// Writes through count like the dialog table does, and returns the one bitmap.
YQ_RES_EXPORT const YqResBitmap* yqResBitmapTable(size_t* count) {
  *count = sizeof(kBitmaps) / sizeof(kBitmaps[0]);
  return kBitmaps;
}
