// yqfindres: the dialog templates and bitmaps of the yqfind plug-in (see
// YqResourceLibrary.h for the format). Places are the templates' sizes; the
// windows lay their controls out again when resized.
#include <cstddef>

#include "YqResourceLibrary.h"

namespace {

template <size_t N>
constexpr unsigned countOf(const YqResControl (&)[N]) {
  return N;
}

// 60400: the text find palette. The replace row (y 56) is hidden until
// replace mode; the rows under it move down by 30 when it shows.
constexpr YqResControl kDialog60400[] = {
    {0, kYqResStatic, 8, 8, 200, 18, 70100, 0, nullptr},
    {60403, kYqResComboBox, 8, 26, 224, 24, 0, 0, nullptr},
    {60433, kYqResPushButton, 237, 26, 24, 24, 0, 0, "IDB_ARRAY_PICKENT"},
    {60407, kYqResPushButton, 266, 26, 74, 24, 26532, kYqResDefault, nullptr},
    {60450, kYqResStatic, 8, 58, 74, 20, 70101, kYqResHidden, nullptr},
    {60404, kYqResComboBox, 82, 56, 75, 24, 0, kYqResHidden, nullptr},
    {60434, kYqResPushButton, 162, 56, 24, 24, 0, kYqResHidden, "IDB_ARRAY_PICKENT"},
    {60409, kYqResPushButton, 191, 56, 70, 24, 70103, kYqResHidden, nullptr},
    {60408, kYqResPushButton, 266, 56, 74, 24, 70102, kYqResHidden, nullptr},
    {60438, kYqResCheckBox, 8, 58, 110, 20, 70107, 0, nullptr},
    {60439, kYqResCheckBox, 122, 58, 110, 20, 70108, 0, nullptr},
    {60440, kYqResCheckBox, 236, 58, 104, 20, 70109, 0, nullptr},
    {60437, kYqResCheckBox, 8, 82, 110, 20, 70106, kYqResChecked, nullptr},
    {60447, kYqResCheckBox, 122, 82, 110, 20, 70114, kYqResChecked, nullptr},
    {60445, kYqResStatic, 8, 112, 70, 20, 70115, 0, nullptr},
    {60405, kYqResDropDownList, 80, 108, 181, 24, 0, 0, nullptr},
    {60411, kYqResPushButton, 266, 108, 74, 24, 70104, kYqResHidden, nullptr},
    {60441, kYqResPushButton, 8, 140, 74, 24, 70110, 0, nullptr},
    {60442, kYqResPushButton, 186, 140, 74, 24, 70111, 0, nullptr},
    {60443, kYqResPushButton, 266, 140, 74, 24, 70112, 0, nullptr},
    {60444, kYqResStatic, 8, 172, 332, 20, 0, 0, nullptr},
    {60416, kYqResListCtrl, 8, 196, 332, 294, 0, 0, nullptr},
    {60446, kYqResCheckBox, 8, 500, 200, 20, 70113, 0, nullptr},
    {60436, kYqResPushButton, 266, 498, 74, 24, 70105, 0, nullptr},
};

constexpr YqResDialog kDialogs[] = {
    {60400, 350, 540, 60332, countOf(kDialog60400), kDialog60400},
};

// The pick buttons' arrow: a cursor pointing at a text line.
const char* const kPickEnt[] = {
    "16 16 3 1",        "  c None",         ". c #000000",      "x c #1E5AC8",
    ".               ", "..              ", ".x.             ", ".xx.            ",
    ".xxx.           ", ".xxxx.          ", ".xxxxx.         ", ".xxxxxx.        ",
    ".xxxx....       ", ".x..x.          ", "..  .x.  ...... ", "     .x.        ",
    "     .x.  ......", "      .         ", "          ......", "                ",
};

constexpr YqResBitmap kBitmaps[] = {
    {"IDB_ARRAY_PICKENT", sizeof(kPickEnt) / sizeof(kPickEnt[0]), kPickEnt},
};

}  // namespace

YQ_RES_EXPORT const YqResDialog* yqResDialogTable(size_t* count) {
  *count = sizeof(kDialogs) / sizeof(kDialogs[0]);
  return kDialogs;
}

YQ_RES_EXPORT const YqResBitmap* yqResBitmapTable(size_t* count) {
  *count = sizeof(kBitmaps) / sizeof(kBitmaps[0]);
  return kBitmaps;
}
