#pragma once
// The interface between a resource library and the host that loads it.
//
// A resource library is a shared object holding the user-visible texts of a
// module by numeric id, one table per language. It exports exactly one C
// function, named by YQ_RES_STRING_TABLE_SYMBOL:
//
//   const YqResStringEntry* yqResStringTable(int language, size_t* count);
//
// language is a YqResLanguage. The function returns the table of that
// language and stores its entry count in *count (when count is not null),
// or returns null and stores 0 for a language it does not have. A table:
//   - entries sorted by id, strictly ascending (no duplicate ids);
//   - text: NUL-terminated UTF-16, never null; length: its code units
//     without the NUL;
//   - lives as long as the library stays loaded.
// The Chinese table is required and holds every id; the English table may
// lack ids, whose Chinese texts then stand in.
#include <cstddef>

enum YqResLanguage : int {
  kYqResChinese = 0,
  kYqResEnglish = 1,
};

extern "C" {

struct YqResStringEntry {
  unsigned id;
  unsigned length;
  const char16_t* text;
};

typedef const YqResStringEntry* (*YqResStringTableFn)(int language, size_t* count);

}  // extern "C"

#define YQ_RES_STRING_TABLE_SYMBOL "yqResStringTable"

// Marks the table function's definition inside a resource library.
#define YQ_RES_EXPORT extern "C" __attribute__((visibility("default")))

// Dialog templates and bitmaps (optional): a library that has them exports
//
//   const YqResDialog* yqResDialogTable(size_t* count);
//   const YqResBitmap* yqResBitmapTable(size_t* count);
//
// Dialogs sorted by id, strictly ascending; bitmaps by name (strcmp),
// strictly ascending. A control's place and size are pixels at 96 dots per
// inch in the dialog's client area; its text is a text id of the library
// (0: none). A radio button with kYqResGroup starts a group; the radio
// buttons after it, up to the next group start, are one group.
extern "C" {

enum YqResControlKind : unsigned {
  kYqResPushButton = 1,
  kYqResCheckBox = 2,
  kYqResRadioButton = 3,
  kYqResEdit = 4,
  kYqResComboBox = 5,      // editable
  kYqResDropDownList = 6,  // a combo box whose text is one of its entries
  kYqResListCtrl = 7,
  kYqResStatic = 8,
  kYqResGroupBox = 9,
  kYqResImageBox = 10,
};

enum YqResControlStyle : unsigned {
  kYqResGroup = 0x1,       // starts a radio group
  kYqResDefault = 0x2,     // the default push button (Enter)
  kYqResChecked = 0x4,     // a check box or radio button checked at start
  kYqResHidden = 0x8,      // not shown at start
  kYqResDisabled = 0x10,   // disabled at start
  kYqResReadOnly = 0x20,   // an edit box the user cannot change
  kYqResAlignRight = 0x40, // a static text aligned right
  kYqResMultiline = 0x80,  // a static text wrapped at its width, from its top
};

struct YqResControl {
  unsigned id;  // 0: a control no code addresses (a label)
  unsigned kind;
  int x, y, width, height;
  unsigned textId;
  unsigned style;
  const char* bitmap;  // a bitmap name of the library, or null
};

struct YqResDialog {
  unsigned id;
  int width, height;  // client area, pixels at 96 dots per inch
  unsigned titleId;
  unsigned count;
  const YqResControl* controls;
};

// An image as XPM text lines (a C array of strings, as image tools write it).
struct YqResBitmap {
  const char* name;
  unsigned lineCount;
  const char* const* xpm;
};

typedef const YqResDialog* (*YqResDialogTableFn)(size_t* count);
typedef const YqResBitmap* (*YqResBitmapTableFn)(size_t* count);

}  // extern "C"

#define YQ_RES_DIALOG_TABLE_SYMBOL "yqResDialogTable"
#define YQ_RES_BITMAP_TABLE_SYMBOL "yqResBitmapTable"
