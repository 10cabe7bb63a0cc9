.include "first.inc"
#define W 8
#define SCALE(a) a*W
#if defined(W) && W > 4
ok1 = 1
#else
bad1 = 1
#endif
#ifdef NOT_SET
unused = 1
#endif
#define X X
X
.global main
.proc main
main::
x = SCALE(2) + 1
	br.call.sptk.many b0 = helper#
	br.call.sptk.many b0 = ext_fn
	br.call.sptk.many b0 = first_fn
.endp main
.proc helper
.endp helper
.type helper, @function
.section .text, "ax", @progbits
.bss
#include "missing.h"
#include "tail.inc"
gone = 1
#endif
after = 1
