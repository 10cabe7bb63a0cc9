/*
 * Checks the MD5 routines and the hex encoder against known digests. The same text goes through
 * the one-call helpers and through the MD5Init, MD5Update, MD5Final sequence in pieces of varying
 * size, and both must agree. Further tests guard the edges: padding at block limits, the carry in
 * the bit count, output lengths, terminators and bytes that must stay untouched.
 */
#include "base/md5.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string hex32(const std::string &text) {
  // Room for 32 digits and the terminator, which the conversion to a string relies on.
  char out[33];
  md5HexN(text.data(), static_cast<int>(text.size()), 32, out);
  return out;
}

// Bytes (i*37+11) mod 256: every byte value occurs, high bit included.
std::string pattern(size_t length) {
  std::string text(length, '\0');
  // 37 is odd, so the sequence 11, 48, 85 and so on passes through all 256 values before it
  // repeats.
  for (size_t i = 0; i < length; i++) text[i] = static_cast<char>((i * 37 + 11) & 0xFF);
  return text;
}

// Hashes the text in pieces, going round the given sizes until it is used up; no sizes means one
// piece. A size of 0 is allowed for an empty update, but at least one size must be positive or the
// loop would not advance. An empty text makes no update at all.
std::string digestOf(const std::string &text, const std::vector<unsigned> &pieces) {
  MD5_CTX context;
  MD5Init(&context);
  const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
  size_t at = 0;
  for (size_t p = 0; at < text.size(); p++) {
    unsigned n = pieces.empty() ? unsigned(text.size()) : pieces[p % pieces.size()];
    // Cuts the last piece to what is left. With sizes 3, 7, 13 and 1000 bytes, 999 are used when
    // 13 comes up, so 1 is passed.
    if (n > text.size() - at) n = unsigned(text.size() - at);
    MD5Update(&context, bytes + at, n);
    at += n;
  }
  unsigned char digest[16];
  MD5Final(digest, &context);
  char out[32];
  hexEncode(16, digest, out);
  // hexEncode adds no terminator, so the length is given explicitly.
  return std::string(out, 32);
}

TEST(Md5, RfcTestSuite) {
  struct Case {
    const char *text;
    const char *digest;
  } cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(hex32(c.text), c.digest) << '"' << c.text << '"';
    EXPECT_EQ(digestOf(c.text, {}), c.digest) << '"' << c.text << '"';
  }
}

// Around the padding limits: up to 55 bytes the bit count fits in the last
// block, from 56 it needs another; 64 and more take several blocks.
TEST(Md5, BlockBoundaries) {
  // Padding adds one marker byte and eight length bytes, so 55 + 1 + 8 = 64 just fills a block.
  struct Case {
    size_t length;
    const char *digest;  // from md5sum
  } cases[] = {
      {55, "D872AA0473A24DA995CE4AC518ADE767"},   {56, "E23567645846677C205DE80F9779081B"},
      {63, "4775B66278A8FC132FF80923378216CD"},   {64, "71E123B70C7AA64826FCFE472694CD1C"},
      {65, "5949948F26E35203661075214FAA3966"},   {127, "520BDC2DBAB7C25D64263FFB242D9E98"},
      {128, "3E93B378458B77DA96B2357C3BDA8CC2"},  {1000, "C3CB8AE118768782AA1896D7FB2827EF"},
  };
  for (const auto &c : cases) EXPECT_EQ(hex32(pattern(c.length)), c.digest) << c.length << " bytes";
}

TEST(Md5, PiecewiseUpdateGivesSameDigest) {
  const std::string text = pattern(1000);
  const char *expected = "C3CB8AE118768782AA1896D7FB2827EF";
  // Sizes just below, at and above the 64-byte block make pieces end inside, on and across block
  // limits. The zeros check that an empty update changes nothing.
  const std::vector<std::vector<unsigned>> splits = {
      {1}, {3, 7, 13}, {63}, {64}, {65}, {0, 5, 0, 200}, {55, 1, 8, 129}};
  for (const auto &pieces : splits) {
    std::string label;
    for (unsigned n : pieces) label += std::to_string(n) + " ";
    EXPECT_EQ(digestOf(text, pieces), expected) << "pieces " << label;
  }
}

TEST(Md5, OnlyTheGivenLengthIsHashed) {
  char out[33];
  md5HexN("abcdef", 3, 32, out);
  EXPECT_STREQ(out, "900150983CD24FB0D6963F7D28E17F72");
}

TEST(Md5, EmptyText) {
  unsigned char digest[16];
  md5Checksum(0, "", 16, digest);
  char hex[33] = {};
  hexEncode(16, digest, hex);
  EXPECT_STREQ(hex, "D41D8CD98F00B204E9800998ECF8427E");

  char out16[17];
  md5Hex16("", 0, out16);
  EXPECT_STREQ(out16, "D41D8CD98F00B204");
  char out32[33];
  // A digit count of 0 asks for the full 32 digits, not for an empty string.
  md5HexN("", 0, 0, out32);
  EXPECT_STREQ(out32, "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(Md5, ChecksumCopiesOnlyNBytes) {
  unsigned char out[20];
  // The fill value marks bytes the call must not write: after n = 8 all from index 8 on still hold
  // it, and after n = 16 index 16 does.
  std::memset(out, 0xEE, sizeof out);
  md5Checksum(3, "abc", 8, out);
  const unsigned char head[8] = {0x90, 0x01, 0x50, 0x98, 0x3C, 0xD2, 0x4F, 0xB0};
  EXPECT_EQ(std::memcmp(out, head, 8), 0);
  for (int i = 8; i < 20; i++) EXPECT_EQ(out[i], 0xEE) << "byte " << i;

  md5Checksum(3, "abc", 16, out);
  EXPECT_EQ(out[15], 0x72);
  EXPECT_EQ(out[16], 0xEE);
}

TEST(Md5, FinalClearsContext) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const unsigned char *>("abc"), 3);
  unsigned char digest[16];
  MD5Final(digest, &context);
  MD5_CTX zero;
  // Clearing the whole object first lets memcmp compare it in full.
  std::memset(&zero, 0, sizeof zero);
  EXPECT_EQ(std::memcmp(&context, &zero, sizeof context), 0);
}

// The bit count is 64 bits in two 32-bit words; the low word must carry.
TEST(Md5, BitCountCarriesIntoHighWord) {
  MD5_CTX context;
  MD5Init(&context);
  // Setting the low word directly avoids hashing half a gigabyte. Two bytes add 16 bits:
  // 0xFFFFFFF8 + 16 = 2^32 + 8, so the low word becomes 8 and the high word 1. The digest would
  // mean nothing here and is not taken.
  context.count[0] = 0xFFFFFFF8u;  // one byte short of 2^32 bits
  MD5Update(&context, reinterpret_cast<const unsigned char *>("xy"), 2);
  EXPECT_EQ(context.count[0], 8u);
  EXPECT_EQ(context.count[1], 1u);
}

TEST(Hex, EncodesUpperCaseHighNibbleFirst) {
  const unsigned char bytes[] = {0x00, 0x9F, 0xA0, 0xFF};
  char out[10];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(hexEncode(4, bytes, out), 0);
  EXPECT_EQ(std::string(out, 8), "009FA0FF");
  EXPECT_EQ(out[8], '#');  // no terminator of its own

  out[0] = '#';
  // With no input bytes nothing is written, not even a terminator.
  EXPECT_EQ(hexEncode(0, bytes, out), 0);
  EXPECT_EQ(out[0], '#');
}

TEST(Md5, SixteenDigitFormIsPrefixOfThirtyTwo) {
  for (const std::string &text : {std::string(""), std::string("abc"), pattern(56), pattern(300)}) {
    char out16[17], out32[33];
    md5Hex16(text.data(), int(text.size()), out16);
    md5HexN(text.data(), int(text.size()), 32, out32);
    EXPECT_EQ(std::strlen(out16), 16u);
    EXPECT_EQ(std::string(out32).substr(0, 16), out16) << text.size() << " bytes";
  }
}

TEST(Md5, HexNCutsToRequestedDigits) {
  const std::string full = "F96B697D7CB7938D525A2F31AAF161D0";  // "message digest"
  struct Case {
    int digits;
    // Counts from 1 to 32 are used as they are; 0, negative ones and those above 32 give all 32
    // digits, so a 33-byte buffer is always enough.
    size_t expectedLength;
  } cases[] = {{8, 8}, {1, 1}, {31, 31}, {32, 32}, {0, 32}, {-1, 32}, {33, 32}, {40, 32}};
  for (const auto &c : cases) {
    char out[33];
    md5HexN("message digest", 14, c.digits, out);
    EXPECT_EQ(std::string(out), full.substr(0, c.expectedLength)) << "digits " << c.digits;
  }
}

}  // namespace
