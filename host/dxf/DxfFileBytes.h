#pragma once
// The bytes of a drawing's file, kept unchanged while the drawing lives
// (DxfFilerStore owns them).
//
// Bytes read from a file of some megabytes or more get memory of their own,
// mapped for them: no pass over it zeroes it before the read fills it, as a
// string's resize would. (Huge pages for it were measured: their faults zero
// fresh memory far slower here than small pages' do, so it keeps small ones.)
#include <cstddef>
#include <string>
#include <string_view>

namespace yqdxf {

class DxfFileBytes {
 public:
  DxfFileBytes() = default;
  explicit DxfFileBytes(std::string bytes) : m_text(std::move(bytes)) {}
  // Room for `size` bytes, to be filled through data() before anything reads
  // them. Throws std::bad_alloc when the memory cannot be had.
  static DxfFileBytes room(size_t size);
  ~DxfFileBytes();
  DxfFileBytes(DxfFileBytes&& other) noexcept;
  DxfFileBytes& operator=(DxfFileBytes&& other) noexcept;

  char* data() { return m_mapped ? m_mapped : m_text.data(); }
  std::string_view view() const {
    return m_mapped ? std::string_view(m_mapped, m_size) : std::string_view(m_text);
  }

 private:
  void release();

  std::string m_text;
  char* m_mapped = nullptr;  // else the bytes are m_text
  size_t m_size = 0;
  size_t m_mappedBytes = 0;
};

}  // namespace yqdxf
