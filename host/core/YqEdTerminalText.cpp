/*
 * Makes UTF-8 text safe to print. C0 controls other than newline and tab, and DEL, become caret
 * notation (0x01 → ^A, 0x7F → ^?). UTF-8-encoded C1 controls (C2 80..9F) become \x80..\x9F. Every
 * other byte passes unchanged.
 */
#include "YqEdTerminalText.h"

std::string yqedEscapeControls(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if ((b < 0x20 && b != '\n' && b != '\t') || b == 0x7F) {
      out += '^';
      out += static_cast<char>(b == 0x7F ? '?' : b + 0x40);
    } else if (b == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      const unsigned char c = static_cast<unsigned char>(utf8[++i]);
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}
