/*
 * Computes an MD5 digest with QCryptographicHash behind a pimpl: update feeds bytes, and the first
 * finalize or hexdigest fixes the result. Later updates are ignored and hexdigest returns the
 * cached lowercase hex.
 */
#include "MD5.h"

#include <QByteArray>
#include <QCryptographicHash>

struct MD5::Impl {
  QCryptographicHash hash{QCryptographicHash::Md5};
  bool finalized = false;
  std::string hex;  // valid once finalized

  void finish() {
    if (finalized) return;
    hex = hash.result().toHex().toStdString();
    finalized = true;
  }
};

MD5::MD5() : m_impl(std::make_unique<Impl>()) {}

MD5::MD5(const std::string& bytes) : MD5() {
  update(bytes);
  finalize();
}

MD5::~MD5() = default;
MD5::MD5(MD5&&) noexcept = default;
MD5& MD5::operator=(MD5&&) noexcept = default;

void MD5::update(const char* data, size_t n) {
  if (m_impl->finalized || n == 0 || data == nullptr) return;
  // addData takes a QByteArrayView, whose size is qsizetype; feed in
  // pieces that always fit.
  constexpr size_t kPiece = size_t(1) << 30;
  // With kPiece = 2^30, a 2.5 GiB input goes in as 1 GiB, 1 GiB and 0.5 GiB pieces.
  while (n > 0) {
    const size_t piece = n < kPiece ? n : kPiece;
    m_impl->hash.addData(QByteArrayView(data, static_cast<qsizetype>(piece)));
    data += piece;
    n -= piece;
  }
}

void MD5::update(const std::string& bytes) { update(bytes.data(), bytes.size()); }

MD5& MD5::finalize() {
  m_impl->finish();
  return *this;
}

std::string MD5::hexdigest() const {
  m_impl->finish();
  return m_impl->hex;
}
