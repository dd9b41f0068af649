// yqfindres: the dialog templates and bitmaps of the yqfind plug-in (see
// YqResourceLibrary.h for the format the host reads). One control array per
// dialog, one row per dialog in kDialogs (ids ascending); bitmaps as XPM
// lines, one row each in kBitmaps (names ascending).
#include <cstddef>

#include "YqResourceLibrary.h"

namespace {

template <class T, size_t N>
constexpr unsigned countOf(const T (&)[N]) {
  return static_cast<unsigned>(N);
}

// 237: the Find and Replace dialog, collapsed and without its list. The
// result list (y 104) shows in list mode with the zoom button, moving the
// row under it (where the zoom button then stands) and the option frames
// down by 190; the option frames show when expanded.
constexpr YqResControl kDialog237[] = {
    {0, kYqResStatic, 10, 14, 84, 20, 70100, 0, nullptr},
    {2001, kYqResComboBox, 96, 10, 238, 24, 0, 0, nullptr},
    {49037, kYqResPushButton, 338, 10, 24, 24, 0, 0, "IDB_ARRAY_PICKENT"},
    {2005, kYqResPushButton, 372, 10, 98, 24, 26532, kYqResDefault, nullptr},
    {0, kYqResStatic, 10, 44, 84, 20, 70101, 0, nullptr},
    {2002, kYqResComboBox, 96, 40, 238, 24, 0, 0, nullptr},
    {49038, kYqResPushButton, 338, 40, 24, 24, 0, 0, "IDB_ARRAY_PICKENT"},
    {2007, kYqResPushButton, 372, 40, 98, 24, 70103, 0, nullptr},
    {0, kYqResStatic, 10, 74, 84, 20, 70115, 0, nullptr},
    {2003, kYqResDropDownList, 96, 70, 238, 24, 0, 0, nullptr},
    {2034, kYqResPushButton, 338, 70, 24, 24, 0, 0, "IDB_ARRAY_PICKENT"},
    {2, kYqResPushButton, 372, 70, 98, 24, 70137, 0, nullptr},
    {2046, kYqResListCtrl, 10, 104, 460, 180, 0, kYqResHidden, nullptr},
    {1060, kYqResPushButton, 338, 104, 98, 24, 70138, kYqResHidden, nullptr},
    {2040, kYqResCheckBox, 10, 106, 150, 22, 70136, 0, nullptr},
    {2041, kYqResPushButton, 446, 104, 24, 24, 0, 0, "IDB_BMP_FIND_CLOSEUP_DOWN"},
    {2044, kYqResGroupBox, 10, 138, 225, 190, 70134, kYqResHidden, nullptr},
    {4001, kYqResCheckBox, 20, 158, 210, 20, 70120, kYqResHidden, nullptr},
    {4002, kYqResCheckBox, 20, 179, 210, 20, 70121, kYqResHidden, nullptr},
    {4003, kYqResCheckBox, 20, 200, 210, 20, 70122, kYqResHidden, nullptr},
    {4004, kYqResCheckBox, 20, 221, 210, 20, 70123, kYqResHidden, nullptr},
    {4005, kYqResCheckBox, 20, 242, 210, 20, 70124, kYqResHidden, nullptr},
    {4006, kYqResCheckBox, 20, 263, 210, 20, 70125, kYqResHidden, nullptr},
    {4007, kYqResCheckBox, 20, 284, 210, 20, 70126, kYqResHidden, nullptr},
    {4008, kYqResCheckBox, 20, 305, 210, 20, 70127, kYqResHidden, nullptr},
    {2045, kYqResGroupBox, 245, 138, 225, 190, 70135, kYqResHidden, nullptr},
    {4009, kYqResCheckBox, 255, 158, 210, 20, 70128, kYqResHidden, nullptr},
    {4010, kYqResCheckBox, 255, 179, 210, 20, 70129, kYqResHidden, nullptr},
    {4011, kYqResCheckBox, 255, 200, 210, 20, 70130, kYqResHidden, nullptr},
    {4012, kYqResCheckBox, 255, 221, 210, 20, 70131, kYqResHidden, nullptr},
    {4013, kYqResCheckBox, 255, 242, 210, 20, 70132, kYqResHidden, nullptr},
    {4014, kYqResCheckBox, 255, 263, 210, 20, 70133, kYqResHidden, nullptr},
};

// 254: the summary of a search in the Find and Replace dialog: an icon, the
// count of matches, the count of changes (shown when something was found)
// and OK.
constexpr YqResControl kDialog254[] = {
    {1356, kYqResImageBox, 12, 14, 32, 32, 0, 0, nullptr},
    {1350, kYqResStatic, 56, 17, 250, 21, 0, 0, nullptr},
    {1351, kYqResStatic, 56, 48, 250, 52, 0, kYqResMultiline | kYqResHidden, nullptr},
    {1, kYqResPushButton, 120, 106, 80, 26, 20002, kYqResDefault, nullptr},
};

// 274: the block question: an icon, the question, three answers and Cancel.
constexpr YqResControl kDialog274[] = {
    {1356, kYqResImageBox, 12, 12, 32, 32, 0, 0, nullptr},
    {1053, kYqResStatic, 56, 12, 440, 60, 0, kYqResMultiline, nullptr},
    {1054, kYqResPushButton, 12, 84, 160, 28, 26500, 0, nullptr},
    {1055, kYqResPushButton, 180, 84, 160, 28, 26501, kYqResDefault, nullptr},
    {1056, kYqResPushButton, 348, 84, 90, 28, 26502, 0, nullptr},
    {2, kYqResPushButton, 446, 84, 62, 28, 20003, 0, nullptr},
};

// 275: the locked-layer question (and the external-reference one): an icon,
// the question in up to three statics, three answers one under another and
// Cancel. The locked-layer form moves its statics and answers up.
constexpr YqResControl kDialog275[] = {
    {1356, kYqResImageBox, 12, 12, 32, 32, 0, 0, nullptr},
    {1053, kYqResStatic, 56, 12, 380, 60, 0, kYqResMultiline, nullptr},
    {48077, kYqResStatic, 56, 80, 380, 21, 0, 0, nullptr},
    {48076, kYqResStatic, 56, 104, 380, 21, 0, 0, nullptr},
    {2069, kYqResPushButton, 56, 132, 380, 28, 48082, kYqResDefault, nullptr},
    {2070, kYqResPushButton, 56, 166, 380, 28, 48083, 0, nullptr},
    {2071, kYqResPushButton, 56, 200, 380, 28, 48084, 0, nullptr},
    {2, kYqResPushButton, 356, 240, 80, 26, 20003, 0, nullptr},
};

// 61040: the statistics panel. The select-area button shows for the area
// scopes; the block options are enabled when a sample is a block reference.
constexpr YqResControl kDialog61040[] = {
    {61043, kYqResPushButton, 8, 8, 24, 24, 0, 0, "IDB_ARRAY_PICKENT"},
    {0, kYqResStatic, 40, 12, 70, 20, 70140, 0, nullptr},
    {61041, kYqResEdit, 110, 8, 150, 24, 0, 0, nullptr},
    {61045, kYqResPushButton, 266, 8, 76, 24, 70141, 0, nullptr},
    {61042, kYqResImageBox, 8, 40, 334, 90, 0, 0, nullptr},
    {0, kYqResStatic, 8, 142, 70, 20, 70115, 0, nullptr},
    {61046, kYqResDropDownList, 80, 138, 180, 24, 0, 0, nullptr},
    {61044, kYqResPushButton, 266, 138, 76, 24, 70104, kYqResHidden, nullptr},
    {5000, kYqResCheckBox, 8, 170, 110, 20, 70026, kYqResDisabled, nullptr},
    {5001, kYqResCheckBox, 120, 170, 110, 20, 70027, 0, nullptr},
    {61124, kYqResCheckBox, 230, 170, 112, 20, 70146, kYqResDisabled, nullptr},
    {5002, kYqResCheckBox, 8, 196, 110, 20, 70028, kYqResDisabled, nullptr},
    {5004, kYqResStatic, 120, 198, 70, 20, 70145, kYqResDisabled, nullptr},
    {5003, kYqResEdit, 190, 194, 70, 24, 0, kYqResDisabled, nullptr},
    {60437, kYqResCheckBox, 8, 224, 110, 20, 70106, kYqResChecked, nullptr},
    {61069, kYqResCheckBox, 120, 224, 110, 20, 70114, kYqResChecked, nullptr},
    {61068, kYqResCheckBox, 230, 224, 112, 20, 70144, kYqResChecked, nullptr},
    {5007, kYqResStatic, 8, 252, 334, 20, 0, 0, nullptr},
    {61059, kYqResListCtrl, 8, 276, 334, 180, 0, 0, nullptr},
    {5008, kYqResPushButton, 8, 466, 72, 24, 70111, 0, nullptr},
    {5009, kYqResPushButton, 86, 466, 72, 24, 70112, 0, nullptr},
    {5005, kYqResPushButton, 184, 466, 76, 24, 70142, kYqResDisabled, nullptr},
    {5006, kYqResPushButton, 266, 466, 76, 24, 70143, 0, nullptr},
};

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

// 61051: the statistics results panel. The records frame (61063) holds the
// records list and the history export; the occurrences frame (61064) holds
// the selected record's name, its occurrences, the zoom box and the table
// export. The panel stretches the lists and frames with its width (61060
// also with its height) and moves the export buttons with its right side.
constexpr YqResControl kDialog61051[] = {
    {61063, kYqResGroupBox, 4, 4, 292, 210, 0, 0, nullptr},
    {61052, kYqResListCtrl, 10, 20, 280, 158, 0, 0, nullptr},
    {61053, kYqResPushButton, 196, 184, 94, 24, 61053, 0, nullptr},
    {61064, kYqResGroupBox, 4, 220, 292, 236, 0, 0, nullptr},
    {61062, kYqResStatic, 10, 236, 280, 20, 0, 0, nullptr},
    {61060, kYqResListCtrl, 10, 258, 280, 160, 0, 0, nullptr},
    {61123, kYqResCheckBox, 10, 426, 170, 20, 61123, kYqResChecked, nullptr},
    {61125, kYqResPushButton, 196, 424, 94, 24, 61125, 0, nullptr},
};

constexpr YqResDialog kDialogs[] = {
    {237, 480, 136, 48086, countOf(kDialog237), kDialog237},
    {254, 320, 144, 48086, countOf(kDialog254), kDialog254},
    {274, 520, 126, 26503, countOf(kDialog274), kDialog274},
    {275, 448, 278, 48086, countOf(kDialog275), kDialog275},
    {60400, 350, 540, 60332, countOf(kDialog60400), kDialog60400},
    {61040, 350, 500, 61070, countOf(kDialog61040), kDialog61040},
    {61051, 300, 460, 61080, countOf(kDialog61051), kDialog61051},
};

constexpr const char* kWarningIcon[] = {
    "32 32 4 1",
    "  c None",
    "o c #7F5F00",
    "y c #FFD200",
    "k c #000000",
    "                                ",
    "                                ",
    "                                ",
    "               o                ",
    "              ooo               ",
    "              ooo               ",
    "             ooyoo              ",
    "             ooyoo              ",
    "            ooyyyoo             ",
    "            ooyyyoo             ",
    "           ooyykkyoo            ",
    "           ooyykkyoo            ",
    "          ooyyykkyyoo           ",
    "         ooyyyykkyyyoo          ",
    "         ooyyyykkyyyoo          ",
    "        ooyyyyykkyyyyoo         ",
    "        ooyyyyykkyyyyoo         ",
    "       ooyyyyyykkyyyyyoo        ",
    "       ooyyyyyykkyyyyyoo        ",
    "      ooyyyyyyykkyyyyyyoo       ",
    "      ooyyyyyyykkyyyyyyoo       ",
    "     ooyyyyyyyyyyyyyyyyyoo      ",
    "    ooyyyyyyyyyyyyyyyyyyyoo     ",
    "    ooyyyyyyyyykkyyyyyyyyoo     ",
    "   ooyyyyyyyyyykkyyyyyyyyyoo    ",
    "   ooyyyyyyyyyykkyyyyyyyyyoo    ",
    "  ooyyyyyyyyyyyyyyyyyyyyyyyoo   ",
    "  ooyyyyyyyyyyyyyyyyyyyyyyyoo   ",
    " ooooooooooooooooooooooooooooo  ",
    "ooooooooooooooooooooooooooooooo ",
    "                                ",
    "                                ",
};
constexpr const char* kInformationIcon[] = {
    "32 32 4 1",
    "  c None",
    "o c #1F4F9F",
    "b c #2F6FDF",
    "w c #FFFFFF",
    "                                ",
    "            oooooooo            ",
    "         oooobbbbbboooo         ",
    "        oobbbbbbbbbbbboo        ",
    "      oobbbbbbbbbbbbbbbboo      ",
    "     oobbbbbbbbbbbbbbbbbboo     ",
    "    oobbbbbbbbbbbbbbbbbbbboo    ",
    "    obbbbbbbbbbwwbbbbbbbbbbo    ",
    "   obbbbbbbbbbbwwbbbbbbbbbbbo   ",
    "  oobbbbbbbbbbbwwbbbbbbbbbbboo  ",
    "  obbbbbbbbbbbbbbbbbbbbbbbbbbo  ",
    "  obbbbbbbbbbbbbbbbbbbbbbbbbbo  ",
    " oobbbbbbbbbbbbbbbbbbbbbbbbbboo ",
    " obbbbbbbbbbbbwwwbbbbbbbbbbbbbo ",
    " obbbbbbbbbbbbbwwbbbbbbbbbbbbbo ",
    " obbbbbbbbbbbbbwwbbbbbbbbbbbbbo ",
    " obbbbbbbbbbbbbwwbbbbbbbbbbbbbo ",
    " obbbbbbbbbbbbbwwbbbbbbbbbbbbbo ",
    " obbbbbbbbbbbbbwwbbbbbbbbbbbbbo ",
    " oobbbbbbbbbbbbwwbbbbbbbbbbbboo ",
    "  obbbbbbbbbbbbwwbbbbbbbbbbbbo  ",
    "  obbbbbbbbbbbbwwbbbbbbbbbbbbo  ",
    "  oobbbbbbbbbbbwwbbbbbbbbbbboo  ",
    "   obbbbbbbbbbbwwbbbbbbbbbbbo   ",
    "    obbbbbbbbwwwwwwbbbbbbbbo    ",
    "    oobbbbbbbbbbbbbbbbbbbboo    ",
    "     oobbbbbbbbbbbbbbbbbboo     ",
    "      oobbbbbbbbbbbbbbbboo      ",
    "        oobbbbbbbbbbbboo        ",
    "         oooobbbbbboooo         ",
    "            oooooooo            ",
    "                                ",
};

// Names as the classic system icons' (IDI_INFORMATION 32516, IDI_WARNING
// 32515).
// The pick buttons' arrow: a cursor pointing at a text line.
constexpr const char* kPickEnt[] = {
    "16 16 3 1",        "  c None",         ". c #000000",      "x c #1E5AC8",
    ".               ", "..              ", ".x.             ", ".xx.            ",
    ".xxx.           ", ".xxxx.          ", ".xxxxx.         ", ".xxxxxx.        ",
    ".xxxx....       ", ".x..x.          ", "..  .x.  ...... ", "     .x.        ",
    "     .x.  ......", "      .         ", "          ......", "                ",
};

// The options button: a chevron down (more options) and up (fewer).
constexpr const char* kCloseUpDown[] = {
    "16 16 2 1",        "  c None",         ". c #303030",      "                ",
    "                ", "                ", "                ", "  .          .  ",
    "   .        .   ", "    .      .    ", "     .    .     ", "  .   .  .   .  ",
    "   .   ..   .   ", "    .      .    ", "     .    .     ", "      .  .      ",
    "       ..       ", "                ", "                ",
};
constexpr const char* kCloseUp[] = {
    "16 16 2 1",        "  c None",         ". c #303030",      "                ",
    "                ", "                ", "       ..       ", "      .  .      ",
    "     .    .     ", "    .      .    ", "   .   ..   .   ", "  .   .  .   .  ",
    "     .    .     ", "    .      .    ", "   .        .   ", "  .          .  ",
    "                ", "                ", "                ",
};

constexpr YqResBitmap kBitmaps[] = {
    {"IDB_ARRAY_PICKENT", countOf(kPickEnt), kPickEnt},
    {"IDB_BMP_FIND_CLOSEUP_DOWN", countOf(kCloseUpDown), kCloseUpDown},
    {"IDB_BMP_FIND_CLOSE_UP", countOf(kCloseUp), kCloseUp},
    {"IDI_INFORMATION", countOf(kInformationIcon), kInformationIcon},
    {"IDI_WARNING", countOf(kWarningIcon), kWarningIcon},
};

constexpr bool dialogsAscending() {
  for (size_t i = 1; i < countOf(kDialogs); ++i)
    if (kDialogs[i - 1].id >= kDialogs[i].id) return false;
  return true;
}
static_assert(dialogsAscending(), "kDialogs: ids must be strictly ascending");

constexpr bool before(const char* a, const char* b) {
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}
constexpr bool bitmapsAscending() {
  for (size_t i = 1; i < countOf(kBitmaps); ++i)
    if (!before(kBitmaps[i - 1].name, kBitmaps[i].name)) return false;
  return true;
}
static_assert(bitmapsAscending(), "kBitmaps: names must be strictly ascending");

}  // namespace

YQ_RES_EXPORT const YqResDialog* yqResDialogTable(size_t* count) {
  if (count != nullptr) *count = countOf(kDialogs);
  return kDialogs;
}

YQ_RES_EXPORT const YqResBitmap* yqResBitmapTable(size_t* count) {
  if (count != nullptr) *count = countOf(kBitmaps);
  return kBitmaps;
}
