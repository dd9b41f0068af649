/*
 * Reads and writes the search switches and the window preferences as boolean values under the
 * options key of the current profile. Each function opens a fresh registry object and returns
 * false when the key cannot be opened. Loads fall back to defaults for values that are not stored.
 */
#include "SearchOptionsStore.h"

#include "CYqEdRegistry.h"

namespace {
constexpr const char16_t* kKey = u"Dialogs\\TextFinder\\Options";
constexpr const char16_t* kListResult = u"ListResult";
constexpr const char16_t* kIgnoreXref = u"IgnorRepalceInXRef";
constexpr const char16_t* kEnlarge = u"EnlargeDisplayCheck";
constexpr const char16_t* kAddNo = u"AddNoCheck";

// Opens the options key of the current profile; false when it cannot be.
bool open(CYqEdRegistry& reg) {
  // The profile key is opened first, and short-circuiting skips the subkey when that fails.
  return reg.GetCurrentProfileKeyEx() == 0 && reg.openSubKey(kKey) == 0;
}
}  // namespace

namespace SearchOptionsStore {

bool loadDialog(DialogStoredOptions& values) {
  CYqEdRegistry reg;
  if (!open(reg)) return false;
  // Each stored boolean becomes exactly 1 or 0 in its switch, through the member pointer of its
  // entry.
  for (const SearchOptions::RegistryValue& v : SearchOptions::registryValues())
    values.options.*v.field = reg.GetValueB(v.name, v.dialogDefault != 0) ? 1 : 0;
  values.listResult = reg.GetValueB(kListResult, false);
  values.ignoreXrefReplace = reg.GetValueB(kIgnoreXref, values.ignoreXrefReplace);
  return true;
}

bool saveDialog(const DialogStoredOptions& values) {
  CYqEdRegistry reg;
  if (!open(reg)) return false;
  // Writes go on after a failure; ok only records that at least one failed.
  bool ok = true;
  for (const SearchOptions::RegistryValue& v : SearchOptions::registryValues())
    ok &= reg.SetValueB(v.name, values.options.*v.field != 0) == 0;
  ok &= reg.SetValueB(kListResult, values.listResult) == 0;
  ok &= reg.SetValueB(kIgnoreXref, values.ignoreXrefReplace) == 0;
  return ok;
}

bool loadPalette(PaletteStoredOptions& values) {
  CYqEdRegistry reg;
  if (!open(reg)) return false;
  values.ignoreXrefReplace = reg.GetValueB(kIgnoreXref, values.ignoreXrefReplace);
  values.enlargeDisplay = reg.GetValueB(kEnlarge, true);
  values.addNo = reg.GetValueB(kAddNo, true);
  return true;
}

bool savePaletteChecks(bool enlargeDisplay, bool addNo) {
  CYqEdRegistry reg;
  if (!open(reg)) return false;
  // The bitwise & makes both writes happen even when the first one fails.
  return (reg.SetValueB(kEnlarge, enlargeDisplay) == 0) & (reg.SetValueB(kAddNo, addNo) == 0);
}

bool savePaletteIgnoreXref(bool ignoreXrefReplace) {
  CYqEdRegistry reg;
  if (!open(reg)) return false;
  return reg.SetValueB(kIgnoreXref, ignoreXrefReplace) == 0;
}

}  // namespace SearchOptionsStore
