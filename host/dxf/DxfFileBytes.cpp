/*
 * Holds a file's bytes in a string below 8 MiB and, from there up, in an anonymous private mapping
 * rounded up to whole 4096-byte pages. A move hands the mapping over and leaves the source empty,
 * and release unmaps it.
 */
#include "DxfFileBytes.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace yqdxf {
namespace {
constexpr size_t kPage = 4096;
// Below this a file's bytes are an ordinary string.
constexpr size_t kMappedFrom = size_t{8} << 20;
}  // namespace

DxfFileBytes DxfFileBytes::room(size_t size) {
  DxfFileBytes bytes;
  if (size < kMappedFrom) {
    bytes.m_text.resize(size);
    return bytes;
  }
  // Keeps the page round-up below from wrapping past SIZE_MAX.
  if (size > SIZE_MAX - kPage) throw std::bad_alloc();
  // Example: 10,000,000 bytes map 2,442 pages, 10,002,432 bytes; m_size keeps the asked size, so
  // view() never shows the padding.
  const size_t length = (size + kPage - 1) / kPage * kPage;
  void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  bytes.m_mapped = static_cast<char*>(p);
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
    // The old mapping is unmapped before the other's is taken, so it does not leak.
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
