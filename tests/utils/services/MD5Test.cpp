/*
 * Checks the MD5 class against known digests, hashing each vector in one call and again one byte
 * at a time. Further tests split input at every position, finalize more than once, read the digest
 * through a const reference, pass a null pointer of length zero and move a partly fed object.
 * Together they require that only the byte sequence decides the digest and that finalize fixes it.
 */
#include "MD5.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace {

struct Vector {
  std::string input;
  const char* digest;
  // Prints only the byte count, so case names stay readable for the 768-byte vector of raw values.
  friend void PrintTo(const Vector& v, std::ostream* os) { *os << v.input.size() << " bytes"; }
};

class MD5Vectors : public ::testing::TestWithParam<Vector> {};

TEST_P(MD5Vectors, OneShotAndBytewise) {
  const Vector& v = GetParam();
  EXPECT_EQ(MD5(v.input).hexdigest(), v.digest);

  MD5 bytewise;
  // Feeding single bytes makes the object carry partial blocks across every 64-byte boundary; the
  // 80-digit vector fills its first block on the 64th call.
  for (char c : v.input) bytewise.update(&c, 1);
  EXPECT_EQ(bytewise.hexdigest(), v.digest);
}

// RFC 1321 appendix A.5; then UTF-8 Chinese text and bytes of every value
// (digests from md5sum).
INSTANTIATE_TEST_SUITE_P(
    Rfc1321AndMore, MD5Vectors,
    ::testing::Values(
        Vector{"", "d41d8cd98f00b204e9800998ecf8427e"},
        Vector{"a", "0cc175b9c0f1b6a831c399e269772661"},
        Vector{"abc", "900150983cd24fb0d6963f7d28e17f72"},
        Vector{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        Vector{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        Vector{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
               "d174ab98d277d9f5a5611c2c9f419d9f"},
        Vector{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
               "57edf4a22be3c955ac49da2e2107b67a"},
        Vector{"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
        Vector{"门窗表 第1页", "3e0e2a97dcf3b96250417873c1388b72"},
        Vector{[] {
                 std::string s;
                 // Three rounds of 0..255 give 768 bytes, twelve full blocks, and include NUL and
                 // bytes above 127.
                 for (int round = 0; round < 3; ++round)
                   for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
                 return s;
               }(),
               "e6899eaaf06fd702f3ed3f988eb19362"}));

TEST(MD5, EverySplitEqualsOneShot) {
  const std::string text = "table_文字查找 /home/user/drawing.dxf 0x1f2e3d";
  const std::string expected = MD5(text).hexdigest();
  // Cut runs to size inclusive, so an empty first and an empty second update are both tried, and
  // some cuts fall inside a multibyte UTF-8 character.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    MD5 md5;
    md5.update(text.substr(0, cut));
    md5.update(text.data() + cut, text.size() - cut);
    EXPECT_EQ(md5.finalize().hexdigest(), expected) << "cut at " << cut;
  }
}

TEST(MD5, DigestIsFixedOnceFinalized) {
  MD5 md5;
  md5.update("abc");
  md5.finalize();
  md5.finalize();
  // Neither the repeated finalize nor this update may change the "abc" digest.
  md5.update("more bytes are ignored");
  EXPECT_EQ(md5.hexdigest(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5, HexdigestFinalizesWhenNeeded) {
  MD5 md5;
  md5.update("message ", 8);
  md5.update(std::string("digest"));
  // hexdigest through a const reference must finalize by itself; the second call checks the result
  // is stable.
  const MD5& view = md5;
  EXPECT_EQ(view.hexdigest(), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(view.hexdigest(), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(MD5, NullDataOfLengthZeroIsNothing) {
  MD5 md5;
  md5.update(nullptr, 0);
  EXPECT_EQ(md5.hexdigest(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(MD5, MovedObjectKeepsItsState) {
  MD5 a;
  a.update("ab");
  MD5 b(std::move(a));
  b.update("c");
  EXPECT_EQ(b.hexdigest(), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
