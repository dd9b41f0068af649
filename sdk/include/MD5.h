#pragma once
// MD5: the RFC 1321 message digest of a byte sequence, fed in pieces.
// Life cycle: update* -> finalize -> hexdigest. finalize is idempotent;
// hexdigest finalizes when needed; update after finalize is ignored (the
// digest stays that of the bytes given before). Not thread-safe: one object
// per thread. A moved-from object may only be assigned to or destroyed.
#include <cstddef>
#include <memory>
#include <string>

class MD5 {
 public:
  MD5();
  // The digest of bytes, already finalized.
  explicit MD5(const std::string& bytes);
  ~MD5();
  MD5(MD5&&) noexcept;
  MD5& operator=(MD5&&) noexcept;
  MD5(const MD5&) = delete;
  MD5& operator=(const MD5&) = delete;

  // Appends n bytes at data (data may be null when n is 0).
  void update(const char* data, size_t n);
  void update(const std::string& bytes);
  MD5& finalize();
  // 32 lowercase hexadecimal digits.
  std::string hexdigest() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
