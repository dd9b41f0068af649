#include "FindEntMatchOptions.h"

// This function-local static is created at the first call and shared by every later caller.
FindEntMatchOptions& FindEntMatchOptions::module() {
  static FindEntMatchOptions options;
  return options;
}
