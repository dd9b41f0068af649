#include "DxfFileBytes.h"

#include <sys/mman.h>

#include <new>
#include <utility>

namespace yqdxf {
namespace {
constexpr size_t kHugePage = size_t{2} << 20;
// Below this a file's bytes are an ordinary string.
constexpr size_t kMappedFrom = 4 * kHugePage;
}  // namespace

DxfFileBytes DxfFileBytes::room(size_t size) {
  DxfFileBytes bytes;
  if (size < kMappedFrom) {
    bytes.m_text.resize(size);
    return bytes;
  }
  // One huge page more than needed, so that the bytes can start at a huge
  // page's boundary; what lies before and after is given back.
  const size_t length = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* p = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  char* raw = static_cast<char*>(p);
  const auto at = reinterpret_cast<uintptr_t>(raw);
  char* aligned = raw + ((kHugePage - at % kHugePage) % kHugePage);
  if (aligned > raw) ::munmap(raw, static_cast<size_t>(aligned - raw));
  char* end = aligned + length;
  if (raw + length + kHugePage > end) ::munmap(end, static_cast<size_t>(raw + length + kHugePage - end));
  ::madvise(aligned, length, MADV_HUGEPAGE);
  bytes.m_mapped = aligned;
  bytes.m_size = size;
  bytes.m_mappedBytes = length;
  return bytes;
}

DxfFileBytes::~DxfFileBytes() { release(); }

DxfFileBytes::DxfFileBytes(DxfFileBytes&& other) noexcept
    : m_text(std::move(other.m_text)),
      m_mapped(std::exchange(other.m_mapped, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_mappedBytes(std::exchange(other.m_mappedBytes, 0)) {}

DxfFileBytes& DxfFileBytes::operator=(DxfFileBytes&& other) noexcept {
  if (this != &other) {
    release();
    m_text = std::move(other.m_text);
    m_mapped = std::exchange(other.m_mapped, nullptr);
    m_size = std::exchange(other.m_size, 0);
    m_mappedBytes = std::exchange(other.m_mappedBytes, 0);
  }
  return *this;
}

void DxfFileBytes::release() {
  if (m_mapped) ::munmap(m_mapped, m_mappedBytes);
  m_mapped = nullptr;
  m_size = 0;
  m_mappedBytes = 0;
}

}  // namespace yqdxf
