// The MASM keyword tables as data: directives in number order (the number
// is the position, from 1), mnemonics, registers, operands and predefined
// symbols.
#include "analyse_c/asm/masm_tables.h"

// Holds the word lists by which the dialect's words are classified, with a count for each at the
// end of the file. No array has a closing null, so a reader must stop at the count. In the
// directive list the place of a word is fixed by the header: "endp" is entry 112, "include" 142,
// "proc" 169, and the list ends with "word" at 205. A directive put in the middle shifts those
// after it, so these constants and the 1..205 range must follow. A lost comma shifts them too,
// without an error, because C++ joins neighbouring string literals.
const char *const kMasmDirectives[] = {
    "%out", ".186", ".286", ".286c", ".286p", ".287", ".386", ".386c", ".386p", ".387", ".486", ".486p", ".586",
    ".586p", ".686", ".686p", ".8086", ".8087", ".k3d", ".mmx", ".xmm", ".alpha", ".break", ".code", ".const",
    ".continue", ".cref", ".data", ".data?", ".dosseg", ".else", ".elseif", ".endif", ".endw", ".err", ".err1",
    ".err2", ".errb", ".errdef", ".errdif", ".errdifi", ".erre", ".erridn", ".erridni", ".errnb", ".errndef",
    ".errnz", ".exit", ".fardata", ".fardata?", ".if", ".lall", ".lfcond", ".list", ".listall", ".listif",
    ".listmacro", ".listmacroall", ".model", ".msflost", ".no87", ".nocref", ".nolist", ".nolistif", ".nolistmacro",
    ".radix", ".repeat", ".sall", ".seq", ".sfcond", ".stack", ".startup", ".tfcond", ".until", ".untilcxz", ".while",
    ".xall", ".xcref", ".xlist", "alias", "align", "assume", "byte", "catstr", "comm", "comment", "db", "dd", "df",
    "dosseg", "dq", "dt", "dup", "dw", "dword", "echo", "else", "elseif", "elseif2", "elseifb", "elseifdef",
    "elseifdif", "elseifdifi", "elseife", "elseifidn", "elseifidni", "elseifnb", "elseifndef", "end", "endif", "endm",
    "endp", "ends", "eq", "equ", "even", "exitm", "extern", "externdef", "extrn", "for", "forc", "fword", "ge",
    "goto", "group", "gt", "high", "highword", "if", "if1", "if2", "ifb", "ifdef", "ifdif", "ifdifi", "ife", "ifidn",
    "ifidni", "ifnb", "ifndef", "include", "includelib", "instr", "invoke", "irp", "irpc", "label", "le", "length",
    "lengthof", "local", "low", "lowword", "lroffset", "lt", "macro", "mask", "mod", "name", "ne", "offset", "opattr",
    "option", "org", "oword", "page", "popcontext", "proc", "proto", "ptr", "public", "purge", "pushcontext", "qword",
    "real10", "real4", "real8", "record", "repeat", "rept", "sbyte", "sdword", "seg", "segment", "short", "size",
    "sizeof", "sizestr", "struc", "struct", "substr", "subtitle", "subttl", "sword", "tbyte", "textequ", "this",
    "title", "type", "typedef", "union", "while", "width", "word",
};
// The words stand in several alphabetical runs, the first from "aaa" to "xor" and the next from
// "lock", so the list as a whole is not sorted and a binary search over it would miss words. Some
// are also expression operators, such as "and", "or", "not", "shl" and "shr"; they stand here and
// not among the directives, where "eq" and "mod" are found. A mnemonic that no list holds gets
// class 0 from masmWordClass, and the parser may then take it for a name that starts a statement.
const char *const kMasmMnemonics[] = {
    "aaa", "aad", "aam", "aas", "adc", "add", "and", "call", "cbw", "clc", "cld", "cli", "cmc", "cmp", "cmps",
    "cmpsb", "cmpsw", "cwd", "daa", "das", "dec", "div", "esc", "hlt", "idiv", "imul", "in", "inc", "int", "into",
    "iret", "iretf", "ja", "jae", "jb", "jbe", "jc", "jcxz", "je", "jg", "jge", "jl", "jle", "jmp", "jna", "jnae",
    "jnb", "jnbe", "jnc", "jne", "jng", "jnge", "jnl", "jnle", "jno", "jnp", "jns", "jnz", "jo", "jp", "jpe", "jpo",
    "js", "jz", "lahf", "lds", "lea", "leave", "les", "lods", "lodsb", "lodsw", "loop", "loope", "loopne", "loopnz",
    "loopz", "mov", "movs", "movsb", "movsw", "mul", "neg", "nop", "not", "or", "out", "pop", "popf", "push", "pushf",
    "pushw", "rcl", "rcr", "ret", "retf", "retn", "rol", "ror", "sahf", "sal", "sar", "sbb", "scas", "scasb", "scasw",
    "shl", "shr", "stc", "std", "sti", "stos", "stosb", "stosw", "sub", "test", "wait", "xchg", "xlat", "xlatb",
    "xor", "lock", "rep", "repe", "repne", "repnz", "repz", "outs", "outsb", "outsw", "popa", "pusha", "bound",
    "enter", "ins", "insb", "insw", "sgdt", "sidt", "sldt", "smsw", "str", "arpl", "clts", "lar", "lgdt", "lidt",
    "lldt", "lmsw", "lsl", "ltr", "verr", "verw", "bsf", "bsr", "bt", "btc", "btr", "bts", "cdq", "cmpsd", "cwde",
    "insd", "iretd", "iretdf", "jecxz", "lfs", "lgs", "lodsd", "loopd", "looped", "loopew", "loopned", "loopnew",
    "loopnzd", "loopnzw", "loopw", "loopzd", "loopzw", "lss", "movsd", "movsx", "movzx", "outsd", "popad", "popfd",
    "pushad", "pushd", "pushfd", "scasd", "seta", "setae", "setb", "setbe", "setc", "sete", "setg", "setge", "setl",
    "setle", "setna", "setnae", "setnb", "setnbe", "setnc", "setne", "setng", "setnge", "setnl", "setnle", "setno",
    "setnp", "setns", "setnz", "seto", "setp", "setpe", "setpo", "sets", "setz", "shld", "shrd", "stosd", "bswap",
    "cmpxchg", "invd", "invlpg", "wbinvd", "xadd", "f2xm1", "fabs", "fadd", "faddp", "fbld", "fbstp", "fchs", "fclex",
    "fcom", "fcomp", "fcompp", "fdecstp", "fdisi", "fdiv", "fdivp", "fdivr", "fdivrp", "feni", "ffree", "fiadd",
    "ficom", "ficomp", "fidiv", "fidivr", "fild", "fimul", "fincstp", "finit", "fist", "fistp", "fisub", "fisubr",
    "fld", "fld1", "fldcw", "fldenv", "fldenvw", "fldl2e", "fldl2t", "fldlg2", "fldln2", "fldpi", "fldz", "fmul",
    "fmulp", "fnclex", "fndisi", "fneni", "fninit", "fnop", "fnsave", "fnsavew", "fnstcw", "fnstenv", "fnstenvw",
    "fnstsw", "fpatan", "fprem", "fptan", "frndint", "frstor", "frstorw", "fsave", "fsavew", "fscale", "fsqrt", "fst",
    "fstcw", "fstenv", "fstenvw", "fstp", "fstsw", "fsub", "fsubp", "fsubr", "fsubrp", "ftst", "fwait", "fxam",
    "fxch", "fxtract", "fyl2x", "fyl2xp1", "fsetpm", "fcos", "fldenvd", "fnsaved", "fnstenvd", "fprem1", "frstord",
    "fsaved", "fsin", "fsincos", "fstenvd", "fucom", "fucomp", "fucompp", "fxrstor", "fxsave", "emms", "movd", "movq",
    "packssdw", "packsswb", "packuswb", "paddb", "paddd", "paddsb", "paddsw", "paddusb", "paddusw", "paddw", "pand",
    "pandn", "pcmpeqb", "pcmpeqd", "pcmpeqw", "pcmpgtb", "pcmpgtd", "pcmpgtw", "pmaddwd", "pmulhw", "pmullw", "por",
    "pslld", "psllq", "psllw", "psrad", "psraw", "psrld", "psrlq", "psrlw", "psubb", "psubd", "psubsb", "psubsw",
    "psubusb", "psubusw", "psubw", "punpckhbw", "punpckhdq", "punpckhwd", "punpcklbw", "punpckldq", "punpcklwd",
    "pxor", "movaps", "movups", "movhps", "movhlps", "movlps", "movlhps", "movmskps", "movss", "addps", "addss",
    "subps", "subss", "mulps", "mulss", "divps", "divss", "rcpps", "rcpss", "sqrtps", "sqrtss", "rsqrtps", "rsqrtss",
    "maxps", "maxss", "minps", "minss", "cmpps", "cmpss", "comiss", "ucomiss", "andps", "andnps", "orps", "xorps",
    "shufps", "unpckhps", "unpcklps", "cvtpi2ps", "cvtsi2ss", "cvtps2pi", "cvttps2pi", "cvtss2si", "cvttss2si",
    "ldmxcsr", "stmxcsr", "pavgb", "pavgw", "pextrw", "pinsrw", "pmaxub", "pmaxsw", "pminsw", "pminub", "pmovmskb",
    "pmulhuw", "psadbw", "pshufw", "maskmovq", "movntq", "movntps", "prefetch0", "prefetch1", "prefetch2", "sfence",
    "movapd", "movupd", "movhpd", "movlpd", "movmskpd", "addpd", "addsd", "mulpd", "mulsd", "subpd", "subsd", "divpd",
    "divsd", "sqrtpd", "sqrtsd", "maxpd", "maxsd", "minpd", "minsd", "andpd", "andnpd", "orpd", "xorpd", "cmppd",
    "comisd", "ucomisd", "shufpd", "unpckhpd", "unpcklpd", "cvtpd2pi", "cvttpd2pi", "cvtpi2pd", "cvtpd2dq",
    "cvttpd2dq", "cvtdq2pd", "cvtps2pd", "cvtpd2ps", "cvtss2sd", "cvtsd2ss", "cvtsd2si", "cvttsd2si", "cvtsi2sd",
    "cvtdq2ps", "cvtps2dq", "cvttps2dq", "movdqa", "movdqu", "movq2dq", "movdq2q", "pmuludq", "paddq", "psubq",
    "pshuflw", "pshufhw", "pshufd", "pslldq", "psrldq", "punpckhqdq", "punpcklqdq", "clflush", "lfence", "mfence",
    "pause", "maskmovdqu", "movntdq", "movntpd", "movnti", "fisttp", "lddqu", "addsubps", "addsubpd", "haddps",
    "hsubps", "haddpd", "hsubpd", "movshdup", "movsldup", "movddup", "monitor", "mwait", "cmova", "cmovae", "cmovb",
    "cmovbe", "cmovc", "cmove", "cmovg", "cmovge", "cmovl", "cmovle", "cmovna", "cmovnae", "cmovnb", "cmovnbe",
    "cmovnc", "cmovne", "cmovng", "cmovnge", "cmovnl", "cmovnle", "cmovno", "cmovnp", "cmovns", "cmovnz", "cmovo",
    "cmovp", "cmovpe", "cmovpo", "cmovs", "cmovz", "cmpxchg8b", "cpuid", "fcmovb", "fcmovbe", "fcmove", "fcmovnb",
    "fcmovnbe", "fcmovne", "fcmovnu", "fcmovu", "fcomi", "fcomip", "fucomi", "fucomip", "prefetchnta", "rdmsr",
    "rdpmc", "rdtsc", "rsm", "sysenter", "sysexit", "ud2", "wrmsr",
};
// The parser relies on this class after "proc": in "f proc uses ebx esi, n:dword" it steps over
// "ebx" and "esi" as registers, and "n" becomes the first parameter. A register missing here would
// end that walk early and could be reported as a parameter itself. The indexed stack registers are
// listed with their parentheses, so "st(0)" matches only when it is looked up as one word; "st"
// alone has its own entry.
const char *const kMasmRegisters[] = {
    "ah", "al", "ax", "bh", "bl", "bp", "bx", "ch", "cl", "cs", "cx", "dh", "di", "dl", "ds", "dx", "eax", "ebp",
    "ebx", "ecx", "edi", "edx", "eflags", "eip", "es", "esi", "esp", "si", "sp", "ss", "fs", "gs", "st", "st(0)",
    "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "mm0", "mm1", "mm2", "mm3", "mm4", "mm5", "mm6",
    "mm7", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "mxcsr", "cr0", "cr1", "cr2", "cr3", "cr4",
    "dr0", "dr1", "dr2", "dr3", "dr4", "dr5", "dr6", "dr7",
};
// Distances and languages must be known as reserved words, or the parser would report them as
// parameters: in "f proc near stdcall, n:dword" it steps over "near" and "stdcall" and reports
// only "n". The size words here, such as "byte", "dword" and "real4", are directives too. A lookup
// that gives one class per word therefore depends on which list it asks first, and their directive
// numbers, such as 83 for "byte", exist whatever that order is.
const char *const kMasmOperands[] = {
    "$", "?", "@b", "@f", "addr", "basic", "byte", "c", "carry?", "dword", "far", "far16", "far32", "fortran",
    "fword", "near", "near16", "near32", "overflow?", "parity?", "pascal", "qword", "real4", "real8", "real10",
    "sbyte", "sdword", "sign?", "stdcall", "sword", "syscall", "tbyte", "vararg", "word", "zero?",
};
// These are spelled in mixed case, while the four lists above are all lower case. A lookup that
// lowers only the source word would find "@code" but miss "@CurSeg", so both sides have to be
// folded. The jump targets "@b" and "@f" also begin with "@" but belong to the operands.
const char *const kMasmSymbols[] = {
    "@CatStr", "@code", "@CodeSize", "@Cpu", "@CurSeg", "@data", "@DataSize", "@Date", "@Environ", "@fardata",
    "@fardata7", "@FileCur", "@FileName", "@InStr", "@Interface", "@Line", "@Model", "@SizeStr", "@stack", "@SubStr",
    "@Time", "@Version", "@WordSize",
};

// The counts can be taken only where the arrays are complete, as the header declares them with
// open bounds. With 8-byte pointers the directive array takes 1640 bytes, and 1640 / 8 gives 205.
// The header must stay included: a const at namespace scope is private to its file unless an
// extern declaration comes first. The values are constants, so they are ready before any static
// initialiser that runs code.
const int kMasmDirectiveCount = int(sizeof kMasmDirectives / sizeof *kMasmDirectives);
// Follows the list by itself, so a mnemonic can be added without touching this line.
const int kMasmMnemonicCount = int(sizeof kMasmMnemonics / sizeof *kMasmMnemonics);
// Comes to 71, with "st" counted once bare and eight times with an index.
const int kMasmRegisterCount = int(sizeof kMasmRegisters / sizeof *kMasmRegisters);
// Comes to 35, twelve of them size words that the directive count includes as well.
const int kMasmOperandCount = int(sizeof kMasmOperands / sizeof *kMasmOperands);
const int kMasmSymbolCount = int(sizeof kMasmSymbols / sizeof *kMasmSymbols);
