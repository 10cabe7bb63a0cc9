// The IA64 keyword tables as data (the directive list holds six words twice;
// the table keeps the first) and the completer grammar. The three tables
// share one hash map from the lower-case word to a mask of the tables that
// hold it, so a word costs one lookup; a word in no table is tried against
// the grammar in one pass over its prefixes.
#include "analyse_c/asm/ia64_tables.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/str.h"

namespace {

// Answers which keyword tables hold a word and whether a word is a mnemonic with valid completers.
// The plain lists are loaded once, on first use, into a map from lower-case word to a mask of
// table bits, with the numbered register families written out in full. A mnemonic not listed whole
// is checked against the grammar: the longest fitting prefix picks a row, and the row's slots then
// consume the completers from left to right. Lookups ignore case and change nothing after the
// build.
struct RegisterFamily {
  const char *pattern;  // "r%d" for a numbered family
  int last;             // -1: one word
};

// The lexer gives the Directive class to words found here, with or without a leading dot, so a
// directive the parser is to act on must be listed.
const char *const kDirectives[] = {
    ".alias", ".align", ".altrp", ".auto", ".bbb", ".bf", ".body", ".bss", ".comment", ".common", ".copy_state",
    ".data", ".default", ".ef", ".endp", ".endp", ".entry", ".explicit", ".export", ".fframe", ".file", ".global",
    ".handlerdata", ".handlerdata", ".hidden", ".ident", ".include", ".label_state", ".lcomm", ".ln", ".local",
    ".lsb", ".mbb", ".mem.offset", ".mfb", ".mfi", ".mib", ".mii", ".mlx", ".mmb", ".mmf", ".mmi", ".msb", ".org",
    ".personality", ".popsection", ".pred.rel", ".pred.vector", ".previous", ".proc", ".proc", ".prologue",
    ".protected", ".pushsection", ".radix", ".regstk", ".restore", ".restorereg", ".restorereg.p", ".rodata",
    ".rotf", ".rotp", ".rotr", ".save", ".save", ".save.b", ".save.f", ".save.g", ".save.gf", ".savepsp", ".savepsp",
    ".savesp", ".savesp", ".sbss", ".sdata", ".secalias", ".section", ".size", ".skip", ".spill", ".spillpsp",
    ".spillpsp.p", ".spillreg", ".spillreg.p1", ".spillsp", ".spillsp.p", ".text", ".type", ".unwabi", ".unwentry",
    ".vframe", ".vframepsp", ".vframesp", ".vreg.alloctable", ".vreg.family", ".vreg.safe_across_calls",
    ".vreg.undef", ".vreg.var", ".weak", ".xdata1", ".xdata1.ua", ".xdata2", ".xdata2.ua", ".xdata4", ".xdata4.ua",
    ".xdata8", ".xdata8.ua", ".xstring", ".xstring.ua", ".xstringz", ".xstringz.ua", "data1", "data1.ua", "data2",
    "data2.ua", "data4", "data4.ua", "data8", "data8.ua", "data16", "data16.ua", "real10", "real10.ua", "real16",
    "real16.ua", "real4", "real4.ua", "real8", "real8.ua", "string", "string.ua", "stringz", "stringz.ua",
};
// These are matched whole. Forms with completers come from the grammar instead, so "br" stands
// here while "br.ret.sptk" does not; "ld8.fill" must be listed because ".fill" is no completer in
// the "ld8." rows.
const char *const kMnemonics[] = {
    "add", "adds", "addl", "addp4", "alloc", "and", "andcm", "br", "break", "break.i", "break.b", "break.m",
    "break.f", "break.x", "brl", "bsw.0", "bsw.1", "chk.s", "chk.s.a.clr", "chk.s.a.nc", "chk.s.i", "chk.s.m",
    "clrrrb", "clrrrb.pr", "cmp", "cmp4", "cmpxchg", "cover", "czx1.1", "czx1.r", "czx2.1", "czx2.r", "dep", "dep.z",
    "epc", "extr", "extr.u", "fabs", "fadd", "famax", "famin", "fand", "fandcm", "fc", "fc.i", "fchkf", "fclass",
    "fclrf", "fcmp", "fcvt.fx", "fcvt.fx.trunc", "fcvt.fxu", "fcvt.fxu.trunc", "fcvt.xf", "fcvt.xuf", "flushrs",
    "fma", "fmax", "fmerge.ns", "fmerge.s", "fmerge.se", "fmin", "fmix.l", "fmix.r", "fmix.lr", "fmpy", "fms",
    "fneg", "fnegabs", "fnma", "fnmpy", "fnorm", "for", "fpabs", "fpack", "fpamax", "fpamin", "fpcvt.fx",
    "fpcvt.fx.trunc", "fpcvt.fxu", "fpcvt.fxu.trunc", "fpma", "fpmax", "fpmerge.ns", "fpmerge.s", "fpmerge.se",
    "fpmin", "fpmpy", "fpms", "fpneg", "fpnegabs", "fpnma", "fpnmpy", "fprcpa", "fprsqrta", "frcpa", "frsqrta",
    "fselect", "fsetc", "fsub", "fswap", "fswap.nl", "fswap.nr", "fsxt.l", "fsxt.r", "fwb", "fxor", "getf.s",
    "getf.d", "getf.exp", "getf.sig", "hint", "hint.i", "hint.b", "hint.m", "hint.f", "hint.x", "invala", "invala.e",
    "itc.i", "itc.d", "itr.i", "itr.d", "ld1", "ld16", "ld16.acq", "ld2", "ld4", "ld8", "ld8.fill", "ld8.mov",
    "ldf8", "ldfp8", "ldfpd", "ldfps", "ldfd", "ldfe", "ldfs", "ldf.fill", "lfetch", "loadrs", "mf", "mf.a",
    "mix1.l", "mix2.l", "mix4.l", "mix1.r", "mix2.r", "mix4.r", "mov", "mov.i", "mov.m", "movl", "mux1", "mux2",
    "nop", "nop.i", "nop.b", "nop.m", "nop.f", "nop.x", "or", "pack2.sss", "pack2.uss", "pack4.sss", "padd1",
    "padd1.sss", "padd1.uus", "padd1.uuu", "padd2", "padd2.sss", "padd2.uus", "padd2.uuu", "padd4", "pavg1",
    "pavg1.raz", "pavg2", "pavg2.raz", "pavgsub1", "pavgsub2", "pmax1.u", "pmax2", "pmin1.u", "pmin2", "pmpy2.r",
    "pmpy2.l", "pmpyshr2", "pmpyshr2.u", "popcnt", "probe.r", "probe.w", "probe.r.fault", "probe.w.fault",
    "probe.rw.fault", "psad1", "pshl2", "pshl4", "pshladd2", "pshr2", "pshr2.u", "pshr4", "pshr4.u", "pshradd2",
    "psub1", "psub1.sss", "psub1.uus", "psub1.uuu", "psub2", "psub2.sss", "psub2.uus", "psub2.uuu", "psub4", "ptc.e",
    "ptc.g", "ptc.ga", "ptc.l", "ptr.d", "ptr.i", "rfi", "rsm", "rum", "setf.s", "setf.d", "setf.exp", "setf.sig",
    "shl", "shladd", "shladdp4", "shr", "shr.u", "shrp", "srlz.i", "srlz.d", "ssm", "st1", "st16", "st2", "st4",
    "st8", "st8.spill", "stfs", "stfd", "stfe", "stf.spill", "sub", "sum", "sxt1", "sxt2", "sxt4", "sync.i", "tak",
    "tbit", "thash", "tnat", "tpa", "ttag", "unpack1.h", "unpack2.h", "unpack4.h", "unpack1.l", "unpack2.l",
    "unpack4.l", "xchg1", "xchg2", "xchg4", "xchg8", "xma.l", "xma.lu", "xma.h", "xma.hu", "xmpy.l", "xmpy.lu",
    "xmpy.h", "xmpy.hu", "xor", "zxt1", "zxt2", "zxt4",
};
// The number is the last one, not the count: {"r%d", 127} yields the 128 words r0 to r127. A
// pattern with a number is used as a printf format with one int argument, so it must hold exactly
// one %d.
const RegisterFamily kRegisters[] = {
    {"r%d", 127}, {"in%d", 95}, {"loc%d", 95}, {"out%d", 95}, {"gp", -1}, {"ret%d", 3}, {"sp", -1}, {"f%d", 127},
    {"fret%d", 7}, {"p%d", 63}, {"pr", -1}, {"pr.rot", -1}, {"b%d", 7}, {"ar%d", 127}, {"ar.k%d", 7}, {"ar.rsc", -1},
    {"ar.bsp", -1}, {"ar.bspstore", -1}, {"ar.rnat", -1}, {"ar.ccv", -1}, {"ar.unat", -1}, {"ar.fpsr", -1},
    {"ar.itc", -1}, {"ar.pfs", -1}, {"ar.lc", -1}, {"ar.ec", -1}, {"cr%d", 127}, {"cr.dcr", -1}, {"cr.itm", -1},
    {"cr.iva", -1}, {"cr.pta", -1}, {"cr.gpta", -1}, {"cr.ipsr", -1}, {"cr.isr", -1}, {"cr.iip", -1}, {"cr.ifa", -1},
    {"cr.itir", -1}, {"cr.iipa", -1}, {"cr.ifs", -1}, {"cr.iim", -1}, {"cr.iha", -1}, {"cr.lid", -1}, {"cr.ivr", -1},
    {"cr.tpr", -1}, {"cr.eoi", -1}, {"cr.irr%d", 3}, {"cr.itv", -1}, {"cr.pmv", -1}, {"cr.cmcv", -1},
    {"cr.lrr%d", 1}, {"psr", -1}, {"psr.l", -1}, {"psr.um", -1}, {"ip", -1}, {"pmc", -1}, {"pmd", -1}, {"pkr", -1},
    {"rr", -1}, {"ibr", -1}, {"dbr", -1}, {"itr", -1}, {"dtr", -1}, {"CPUID", -1},
};

// One place in the completer sequence, filled by at most one alternative. If required is false,
// the place may be skipped.
struct Slot {
  bool required;
  std::vector<const char *> alternatives;
};

// The order of the slots is the order in which completers must be written: "br.call.sptk" is
// accepted, "br.sptk.call" is not.
struct Row {
  std::vector<const char *> prefixes;
  std::vector<Slot> slots;
};

const std::vector<const char *> kUnits = {".s0", ".s1", ".s2", ".s3"};
const std::vector<const char *> kHints = {".nt1", ".nta"};
const std::vector<const char *> kBranchHints = {".spnt", ".sptk", ".dpnt", ".dptk"};
// Some entries begin with others, such as ".or" and ".or.andcm". Their order here does not matter,
// because the longest one that fits is taken.
const std::vector<const char *> kCompareTypes = {".unc", ".or", ".and", ".or.andcm", ".orcm", ".andcm", ".and.orcm"};
const std::vector<const char *> kFloatRelations = {".eq",  ".lt",  ".le",  ".gt",  ".ge",  ".unord", ".neq",
                                                   ".nlt", ".nle", ".ngt", ".nge", ".ord"};

// Row 12 and row 13 both open with "ld8."; the later row, whose load
// completers include row 12's hints, is the one tried.
const std::vector<Row> &grammar() {
  // Built at the first call and kept. The rows copy kUnits, kHints and the other shared lists,
  // which are themselves filled during start-up, so the first call must not come from the
  // initialiser of a global in another source file.
  static const std::vector<Row> rows = {
      {{"br."},
       {{false, {".cond", ".call", ".ret", ".ia", ".cloop", ".ctop", ".cexit", ".wtop", ".wexit"}},
        {false, kBranchHints},
        {false, {".few", ".many"}},
        {false, {".clr"}}}},
      {{"brl."}, {{false, {".cond", ".call"}}, {false, kBranchHints}, {false, {".few", ".many"}}, {false, {".clr"}}}},
      {{"brp.ret."}, {{true, {".sptk", ".dptk"}}, {false, {".imp"}}}},
      {{"brp."}, {{true, {".sptk", ".loop", ".exit", ".dptk"}}, {false, {".imp"}}}},
      {{"cmp.", "cmp4."},
       {{true, {".eq", ".ne", ".ltu", ".lt", ".leu", ".le", ".gtu", ".gt", ".geu", ".ge"}}, {false, kCompareTypes}}},
      {{"cmpxchg1.", "cmpxchg2.", "cmpxchg4.", "cmpxchg8.", "fetchadd4.", "fetchadd8."},
       {{true, {".acq", ".rel"}}, {false, kHints}}},
      {{"fadd.", "fcvt.xuf.", "fma.", "fmpy.", "fms.", "fnma.", "fnmpy.", "fnorm.", "fsub."},
       {{false, kUnits}, {false, {".s", ".d"}}, {false, kUnits}}},
      {{"famax.", "famin.", "fchkf.", "fclrf.", "fcvt.fx.trunc.", "fcvt.fx.", "fcvt.fxu.trunc.", "fcvt.fxu.", "fmax",
        "fmin", "fpamax", "fpamin", "fpcvt.fx.trunc.", "fpcvt.fx.", "fpcvt.fxu.trunc.", "fpcvt.fxu.", "fpma.",
        "fpmax.", "fpmin.", "fpmpy.", "fpms.", "fpnma.", "fpnmpy.", "fprcpa.", "fprsqrta.", "frcpa.", "frsqrta.",
        "fsetc."},
       {{false, kUnits}}},
      {{"fclass."}, {{true, {".m", ".nm"}}, {false, {".unc"}}}},
      {{"fcmp."}, {{true, kFloatRelations}, {false, {".unc"}}, {false, kUnits}}},
      {{"fpcmp."}, {{true, kFloatRelations}, {false, kUnits}}},
      {{"ld8.", "ld16.acq.", "ld16."}, {{false, kHints}}},
      {{"ld1.", "ld2.", "ld4.", "ld8."},
       {{false, {".s", ".a", ".sa", ".c.nc", ".c.clr.acq", ".c.clr", ".c.acq", ".c.bias"}}, {false, kHints}}},
      {{"ldf8.", "ldfs.", "ldfd.", "ldfe.", "ldfps.", "ldfpd.", "ldfp8."},
       {{false, {".s", ".a", ".sa", ".c.nc", ".c.clr"}}, {false, kHints}}},
      {{"ldf.fill."}, {{false, kHints}}},
      {{"lfetch."}, {{false, {".fault"}}, {false, {".excl"}}, {false, {".nt1", ".nt2", ".nta"}}}},
      {{"mov.ret.", "mov."}, {{false, {".sptk", ".dptk"}}, {false, {".imp"}}}},
      {{"pcmp1.", "pcmp2.", "pcmp4."}, {{false, {".eq", ".gt"}}}},
      {{"st1.", "st2.", "st4.", "st8.", "st16."}, {{false, {".rel"}}, {false, {".nta"}}}},
      {{"st8.spill.", "stfs.", "stfd.", "stfe.", "stf.spill."}, {{false, {".nta"}}}},
      {{"tbit.", "tnat."}, {{true, {".nz", ".z"}}, {false, kCompareTypes}}},
  };
  return rows;
}

// The map's keys are views into words, so a copy of this struct would hold keys that point into
// the original; it is built in place and handed out by reference.
struct Tables {
  // A deque does not move its elements when it grows at the end. In a vector, growth could move
  // short strings and leave the keys dangling.
  std::deque<std::string> words;  // the keys' storage
  std::unordered_map<std::string_view, int> mask;
  Ia64TableCounts counts{};

  // False when the table already holds the word (the addition is refused).
  bool Add(const char *word, int table) {
    std::string lower = word;
    for (char &c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto found = mask.find(lower);
    if (found == mask.end()) {
      words.push_back(lower);
      // The key must view the stored string and not lower, which is gone when Add returns.
      mask.emplace(words.back(), table);
      return true;
    }
    if (found->second & table) return false;
    // A word already known from another table keeps its earlier bits and gains this one, so one
    // lookup can report several tables.
    found->second |= table;
    return true;
  }

  Tables() {
    for (const char *d : kDirectives) {
      // Counts every attempt, while directives counts only words that were new; the difference is
      // the number of repeated entries.
      counts.directiveAdditions++;
      if (Add(d, IA64_IN_DIRECTIVES)) counts.directives++;
    }
    for (const char *m : kMnemonics)
      if (Add(m, IA64_IN_MNEMONICS)) counts.mnemonics++;
    char generated[32];
    for (const RegisterFamily &f : kRegisters) {
      // A single word is added as it stands and never goes through snprintf.
      if (f.last < 0) {
        if (Add(f.pattern, IA64_IN_REGISTERS)) counts.registers++;
        continue;
      }
      // The upper bound is included, so {"b%d", 7} gives the eight words b0 to b7.
      for (int n = 0; n <= f.last; n++) {
        std::snprintf(generated, sizeof generated, f.pattern, n);
        if (Add(generated, IA64_IN_REGISTERS)) counts.registers++;
      }
    }
  }
};

// The local static is built on the first call and shared from then on, so no caller needs to set
// anything up beforehand.
const Tables &tables() {
  static const Tables built;
  return built;
}

// The longest alternative that begins at the cursor, consumed; false when none does.
bool longestAlternative(const std::vector<const char *> &alternatives, const char **cursor) {
  const char *best = nullptr;
  for (const char *a : alternatives) {
    // Each alternative starts from the same place, because a match moves the pointer it is given.
    const char *at = *cursor;
    if (ia64Completer(a, &at) && (!best || at > best)) best = at;
  }
  // The caller's cursor is left untouched here, so an optional slot can be skipped and the next
  // one tried at the same place.
  if (!best) return false;
  *cursor = best;
  return true;
}

}  // namespace

// Only moves the cost of the build to a chosen moment; the lookups would trigger it themselves.
void ia64TablesInit() { tables(); }

Ia64TableCounts ia64TableCounts() { return tables().counts; }

// Takes a length because the lexer passes a pointer into the middle of its text, where no NUL
// follows the word. The result is a mask of table bits; zero means no table holds the word, and
// null or empty input gives zero too.
int ia64WordTables(const char *word, size_t length) {
  // Words of 40 or more characters are answered with zero unseen, so a table entry must stay below
  // that length to be found. No room for a NUL is needed, since the view carries its length.
  char lower[40];
  if (!word || length == 0 || length >= sizeof lower) return 0;
  for (size_t i = 0; i < length; i++) lower[i] = char(std::tolower(static_cast<unsigned char>(word[i])));
  const auto &mask = tables().mask;
  auto found = mask.find(std::string_view(lower, length));
  return found == mask.end() ? 0 : found->second;
}

// Matches text at the cursor without regard to case and moves the cursor only on success, so a
// failed try can be followed by another from the same place.
int ia64Completer(const char *text, const char **cursor) {
  if (!text || !cursor || !*cursor) return 0;
  size_t length = std::strlen(text);
  if (length == 0 || strNICmp(text, *cursor, int(length)) != 0) return 0;
  // A final dot must match but is not consumed, because it opens the next completer: "br." against
  // "br.ret" leaves the cursor on ".ret", which is how the alternatives are spelled.
  if (text[length - 1] == '.') length--;
  *cursor += length;
  return 1;
}

// Tries the plain table first, then the grammar. "cmp.eq.or.andcm" takes the prefix "cmp.", then
// ".eq", then ".or.andcm" and ends exactly, so it is a mnemonic; "cmp.unc" fails because the
// relation is a required slot.
int ia64IsMnemonic(const char *word, size_t length) {
  if (!word) return 0;
  if (ia64WordTables(word, length) & IA64_IN_MNEMONICS) return 1;
  // The grammar finds the end of the word by its NUL, which the caller's text does not have at
  // that place.
  std::string copy(word, length);
  const char *start = copy.c_str();
  const Row *row = nullptr;
  const char *afterPrefix = nullptr;
  size_t longest = 0;
  for (const Row &r : grammar()) {
    for (const char *prefix : r.prefixes) {
      size_t n = std::strlen(prefix);
      const char *at = start;
      // The longest prefix must win: "fcvt.fx.trunc.s0" fits both "fcvt.fx." and "fcvt.fx.trunc.",
      // and after the shorter one ".trunc" would match no slot. With >= instead of >, the later
      // row wins between equal prefixes, which the two "ld8." rows depend on.
      if (n >= longest && ia64Completer(prefix, &at)) {
        longest = n;
        row = &r;
        afterPrefix = at;
      }
    }
  }
  if (!row) return 0;
  const char *cursor = afterPrefix;
  // Each slot is tried once and what it consumed is never given back, so a row must be written so
  // that the longest choice in one slot does not take what a later slot needs.
  for (const Slot &slot : row->slots)
    if (!longestAlternative(slot.alternatives, &cursor) && slot.required) return 0;
  // Anything left over refuses the word: "br.foo" stops at ".foo", and "br." alone stops at its
  // dot.
  return *cursor == '\0';
}

int ia64IsMnemonic(const char *word) { return word ? ia64IsMnemonic(word, std::strlen(word)) : 0; }
