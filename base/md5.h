// MD5 digests (RFC 1321) and upper-case hex text: short, stable checksums of
// texts, used in place of long names. All state lives in the caller's context.
#pragma once
#include <cstdint>

struct MD5_CTX {
  uint32_t state[4];         // A, B, C, D
  uint32_t count[2];         // message length in bits, low word first
  unsigned char buffer[64];  // bytes of the block not yet transformed
};

void MD5Init(MD5_CTX *context);
void MD5Update(MD5_CTX *context, const unsigned char *input, unsigned int length);
void MD5Final(unsigned char digest[16], MD5_CTX *context);  // also clears the context

// Digest of the first length bytes; its first n bytes (n at most 16) go to out.
void md5Checksum(int length, const void *bytes, int n, unsigned char *out);

// Writes 2*count upper-case hex digits, high nibble first, with no NUL; returns 0.
int hexEncode(int count, const unsigned char *bytes, char *out);

// 16 hex digits of the first 8 digest bytes of the text, plus a NUL.
void md5Hex16(const char *text, int length, char out[17]);

// The 32-digit hex digest cut to digits (below 1 or above 32: all 32), plus a NUL.
void md5HexN(const char *text, int length, int digits, char out[33]);
