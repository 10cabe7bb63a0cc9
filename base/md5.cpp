// MD5 message digest as RFC 1321 defines it, and the hex text of digests.
// The database writer and the script interface take their checksums from
// md5Hex16 and md5HexN so that both shapes come from one implementation.
// The state is kept in uint32_t: all additions rely on wrapping modulo 2^32.
#include "base/md5.h"

#include <cstring>

namespace {

// Per-step additive constants: floor(abs(sin(i + 1)) * 2^32).
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a,
    0xa8304613, 0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
    0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340,
    0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8,
    0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
    0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92,
    0xffeff47d, 0x85845dd1, 0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left-rotation amounts, four per round, repeating within the round.
constexpr int kShift[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The amount must lie in 1 to 31: at 0 the right shift would be by 32, which C++ leaves undefined.
// kShift holds 4 to 23.
inline uint32_t rotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Words and bytes convert little-endian, whatever the host's byte order.
void encode(unsigned char *out, const uint32_t *in, int words) {
  // The low byte goes first, so 0x67452301 is written as 01 23 45 67.
  for (int i = 0; i < words; i++) {
    out[4 * i] = static_cast<unsigned char>(in[i]);
    out[4 * i + 1] = static_cast<unsigned char>(in[i] >> 8);
    out[4 * i + 2] = static_cast<unsigned char>(in[i] >> 16);
    out[4 * i + 3] = static_cast<unsigned char>(in[i] >> 24);
  }
}

// Each byte is widened before its shift: as a promoted int, a byte of 0x80 or more shifted by 24
// would reach the sign bit.
void decode(uint32_t *out, const unsigned char *in, int words) {
  for (int i = 0; i < words; i++)
    out[i] = uint32_t(in[4 * i]) | uint32_t(in[4 * i + 1]) << 8 |
             uint32_t(in[4 * i + 2]) << 16 | uint32_t(in[4 * i + 3]) << 24;
}

}  // namespace

// The block transform: 64 steps in four rounds of sixteen.
static void MD5Transform(uint32_t state[4], const unsigned char block[64]) {
  uint32_t x[16];
  decode(x, block, 16);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; i++) {
    int round = i / 16;
    uint32_t f;
    int k;
    // k picks the message word. The factors 5, 3 and 7 share no divisor with 16, so a round reads
    // each word once; round 1 starts with 81 % 16 = 1, then 86 % 16 = 6.
    switch (round) {
      case 0: f = (b & c) | (~b & d); k = i; break;
      case 1: f = (b & d) | (c & ~d); k = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d; k = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d); k = (7 * i) % 16; break;
    }
    // The sum needs the old a, so it is formed before the registers move along; b is overwritten
    // last because c takes its old value.
    uint32_t sum = a + f + kSine[i] + x[k];
    a = d;
    d = c;
    c = b;
    b = b + rotateLeft(sum, kShift[round][i % 4]);
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  std::memset(x, 0, sizeof x);  // leave no message words on the stack
}

void MD5Init(MD5_CTX *context) {
  context->count[0] = context->count[1] = 0;
  context->state[0] = 0x67452301;
  context->state[1] = 0xefcdab89;
  context->state[2] = 0x98badcfe;
  context->state[3] = 0x10325476;
}

void MD5Update(MD5_CTX *context, const unsigned char *input, unsigned int length) {
  if (length == 0) return;
  // The count is in bits, so this yields the bytes already waiting in the buffer, 0 to 63.
  unsigned int index = (context->count[0] >> 3) & 0x3F;
  uint32_t bits = static_cast<uint32_t>(length) << 3;
  context->count[0] += bits;
  if (context->count[0] < bits) context->count[1]++;  // carry into the high word
  // The shift by 3 above drops the top three bits of length; they belong in the high word.
  context->count[1] += static_cast<uint32_t>(length) >> 29;

  unsigned int part = 64 - index;
  unsigned int i = 0;
  // With 10 bytes waiting and 150 arriving, 54 complete the buffered block, the next 64 are
  // transformed straight from the input, and the last 32 are kept at the start of the buffer.
  if (length >= part) {
    std::memcpy(&context->buffer[index], input, part);
    MD5Transform(context->state, context->buffer);
    for (i = part; length - i >= 64; i += 64) MD5Transform(context->state, &input[i]);
    index = 0;
  }
  std::memcpy(&context->buffer[index], &input[i], length - i);
}

void MD5Final(unsigned char digest[16], MD5_CTX *context) {
  static const unsigned char padding[64] = {0x80};
  unsigned char bits[8];
  encode(bits, context->count, 2);  // the length before padding
  unsigned int index = (context->count[0] >> 3) & 0x3F;
  // Padding ends 8 bytes short of a block boundary, leaving room for the bit count: index 3 gives
  // 53 bytes, index 60 gives 60, running into a further block. At least one byte is added, so the
  // 0x80 marker is always present.
  unsigned int padLength = index < 56 ? 56 - index : 120 - index;
  MD5Update(context, padding, padLength);
  MD5Update(context, bits, 8);
  encode(digest, context->state, 4);
  std::memset(context, 0, sizeof *context);
}

void md5Checksum(int length, const void *bytes, int n, unsigned char *out) {
  MD5_CTX context;
  unsigned char digest[16];
  MD5Init(&context);
  // A length of zero or less yields the digest of the empty message, and bytes is not read.
  if (length > 0) MD5Update(&context, static_cast<const unsigned char *>(bytes), length);
  MD5Final(digest, &context);
  if (n > 16) n = 16;
  if (n > 0) std::memcpy(out, digest, n);
}

int hexEncode(int count, const unsigned char *bytes, char *out) {
  static const char digits[] = "0123456789ABCDEF";
  for (int i = 0; i < count; i++) {
    out[2 * i] = digits[bytes[i] / 16];
    out[2 * i + 1] = digits[bytes[i] % 16];
  }
  return 0;
}

void md5Hex16(const char *text, int length, char out[17]) {
  unsigned char digest[8];
  md5Checksum(length, text, 8, digest);
  hexEncode(8, digest, out);
  out[16] = '\0';
}

void md5HexN(const char *text, int length, int digits, char out[33]) {
  unsigned char digest[16];
  md5Checksum(length, text, 16, digest);
  // All 32 digits are written before the cut, so out needs its full 33 bytes even when few digits
  // are wanted.
  hexEncode(16, digest, out);
  if (digits < 1 || digits > 32) digits = 32;
  out[digits] = '\0';
}
