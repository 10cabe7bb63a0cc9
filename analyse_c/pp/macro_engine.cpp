// The engine works on a vector of coarse tokens. Used sets are shared between
// the tokens one expansion makes; a definition's value is tokenised once and
// copied at each use. An invocation's arguments are expanded where they stand
// in the stream, so nested calls F(F(...)) hold each token once.
// Hostile text is bounded: the tokens one unit's expansions produce, the size
// of one expansion and the nesting of argument expansions; past a bound the
// engine stops expanding and says why until the next unit begins.
#include "analyse_c/pp/macro_engine.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <forward_list>

#include "analyse_c/queue_services.h"
#include "qdb/lex/token_classes.h"

namespace {

constexpr uint64_t kUnitTokenBudget = 50'000'000;
constexpr size_t kExpansionTokenLimit = 1'000'000;
constexpr int kArgumentNestingLimit = 2'000;

struct Limits {
  uint64_t produced = 0;  // tokens the unit's expansions made
  std::string stop;       // why expansion stopped; empty while it goes on
};

Limits limits;

bool stopped() { return !limits.stop.empty(); }

void stopWith(const std::string &why) {
  if (stopped()) return;
  limits.stop = why;
  qorcQueueMayStop = 1;  // the queue's next check turns this into the unit's stop
}

void produced(size_t tokens) {
  limits.produced += tokens;
  if (limits.produced > kUnitTokenBudget)
    stopWith("macro expansion stopped: more than " + std::to_string(kUnitTokenBudget) +
             " tokens produced in this file");
}

bool spaceChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == '\v'; }

const char *quoted(const char *p, char quote) {
  p++;
  while (*p && *p != quote) {
    if (*p == '\\' && p[1]) p++;
    p++;
  }
  return *p ? p + 1 : p;
}

const char *numberEnd(const char *p) {
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    while (isxdigit(static_cast<unsigned char>(*p))) p++;
    while (*p == 'u' || *p == 'U' || *p == 'l' || *p == 'L') p++;
    return p;
  }
  const char *start = p;
  while (isdigit(static_cast<unsigned char>(*p))) p++;
  if (*p == 'u' || *p == 'U' || *p == 'l' || *p == 'L') {
    while (*p == 'u' || *p == 'U' || *p == 'l' || *p == 'L') p++;
    return p;
  }
  if (*p == '.') {
    p++;
    while (isdigit(static_cast<unsigned char>(*p))) p++;
  }
  if ((*p == 'e' || *p == 'E') && p > start) {
    const char *e = p + 1;
    if (*e == '+' || *e == '-') e++;
    if (isdigit(static_cast<unsigned char>(*e))) {
      p = e;
      while (isdigit(static_cast<unsigned char>(*p))) p++;
    }
  }
  while (*p == 'f' || *p == 'F' || *p == 'l' || *p == 'L') p++;
  return p == start ? start + 1 : p;
}

void append(MacroStream *stream, MacroToken &&token) {
  if (!stream->empty()) {
    MacroToken &last = stream->back();
    if ((token.kind == MTK_OTHER || token.kind == MTK_SPACE) && last.kind == token.kind &&
        last.text.data() + last.text.size() == token.text.data()) {
      last.text = std::string_view(last.text.data(), last.text.size() + token.text.size());
      return;
    }
  }
  stream->push_back(std::move(token));
}

bool usedHas(const MacroToken &t, const MacroDefn *d) {
  return t.used && std::find(t.used->begin(), t.used->end(), d) != t.used->end();
}

// Sets made by the pair they were made of, open addressed; emptied at an expansion's end by a new stamp, so
// the slots stay for the next expansion instead of a tree's nodes being made and freed for each.
class PairIndex {
 public:
  const MacroUsedSet *&at(const void *a, const void *b) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = hashOf(a, b) & mask;; i = (i + 1) & mask) {
      Slot &slot = slots_[i];
      if (slot.stamp != stamp_) {
        slot = {a, b, nullptr, stamp_};
        count_++;
        return slot.value;
      }
      if (slot.a == a && slot.b == b) return slot.value;
    }
  }
  void clear() {
    count_ = 0;
    if (slots_.size() > kKeptSlots) slots_ = std::vector<Slot>();  // what a hostile expansion grew goes
    if (++stamp_ == 0) {
      for (Slot &slot : slots_) slot.stamp = 0;
      stamp_ = 1;
    }
  }

 private:
  struct Slot {
    const void *a = nullptr, *b = nullptr;
    const MacroUsedSet *value = nullptr;
    uint32_t stamp = 0;
  };
  static constexpr size_t kKeptSlots = 1 << 14;
  static size_t hashOf(const void *a, const void *b) {
    uint64_t x = uint64_t(reinterpret_cast<uintptr_t>(a)) * 0x9E3779B97F4A7C15ull ^ uint64_t(reinterpret_cast<uintptr_t>(b));
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    return size_t(x ^ (x >> 32));
  }
  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    count_ = 0;
    for (const Slot &slot : old)
      if (slot.stamp == stamp_) at(slot.a, slot.b) = slot.value;
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
  uint32_t stamp_ = 1;
};

// What one expansion makes and its tokens point to, kept until the expansion ends: the used sets, each made
// once (the tokens of sibling expansions share their sets instead of holding a copy each: a macro that
// doubles its text 20 times made a million copies of a 20-name set), and the texts that stringising,
// pasting and predefined values make. Emptied for the next expansion, it keeps its sets' storage.
class ExpansionStore {
 public:
  const MacroUsedSet *with(const MacroUsedSet *base, const MacroDefn *d) {
    const MacroUsedSet *&made = withDefn_.at(base, d);
    if (!made) {
      MacroUsedSet &set = fresh();
      if (base) set = *base;
      if (std::find(set.begin(), set.end(), d) == set.end()) set.push_back(d);
      made = &set;
    }
    return made;
  }

  void give(MacroStream *tokens, const MacroUsedSet *used) {
    for (MacroToken &t : *tokens) {
      if (t.kind != MTK_IDENT) continue;
      if (!t.used || t.used->empty()) {
        t.used = used;
      } else if (t.used != used) {
        const MacroUsedSet *&made = merged_.at(t.used, used);
        if (!made) {
          MacroUsedSet &set = fresh();
          set = *t.used;
          for (const MacroDefn *d : *used)
            if (std::find(set.begin(), set.end(), d) == set.end()) set.push_back(d);
          made = &set;
        }
        t.used = made;
      }
    }
  }

  // A made text, NUL-terminated, that the expansion's tokens may view.
  const char *keep(std::string text) { return texts_.emplace_front(std::move(text)).c_str(); }

  // The expansion ended: nothing points into the store any more.
  void clear() {
    setsUsed_ = 0;
    if (sets_.size() > kKeptSets) sets_.clear();
    withDefn_.clear();
    merged_.clear();
    texts_.clear();
  }

 private:
  static constexpr size_t kKeptSets = 1 << 12;
  MacroUsedSet &fresh() {
    if (setsUsed_ == sets_.size()) sets_.emplace_back();
    MacroUsedSet &set = sets_[setsUsed_++];
    set.clear();
    return set;
  }
  std::deque<MacroUsedSet> sets_;  // never moved, so a set's address names it; the first setsUsed_ in use
  size_t setsUsed_ = 0;
  PairIndex withDefn_;
  PairIndex merged_;
  std::forward_list<std::string> texts_;
};

// The n tokens at i give way to the replacement; the tail behind them moves once.
void replaceTokens(MacroStream *s, size_t i, size_t n, MacroStream &&tokens) {
  size_t common = std::min(n, tokens.size());
  std::move(tokens.begin(), tokens.begin() + long(common), s->begin() + long(i));
  if (tokens.size() > n)
    s->insert(s->begin() + long(i + n), std::make_move_iterator(tokens.begin() + long(common)),
              std::make_move_iterator(tokens.end()));
  else
    s->erase(s->begin() + long(i + common), s->begin() + long(i + n));
}

}  // namespace

// A definition's value tokenised, over its own copy of the text.
struct MacroBody {
  std::string text;
  MacroStream tokens;
};

namespace {

const MacroStream &bodyOf(const MacroDefn *d) {
  if (!d->body) {
    auto body = std::make_shared<MacroBody>();
    body->text = d->value;
    macroStreamText(body->text.c_str(), &body->tokens, false);
    d->body = body;
  }
  return d->body->tokens;
}

// An argument: where it stands in the stream, as written (copied only when the body stringises or
// pastes it) and whether the body takes it expanded.
struct Argument {
  size_t begin = 0;
  size_t end = 0;
  MacroStream written;
  bool writtenUsed = false;
  bool expandedUsed = false;
};

// The storage expansions work in, kept from one expansion to the next so that each step does not make and
// free vectors of its own. Only the arguments live on while an argument expands: one list of them for
// each level of argument nesting (one invocation per level is being expanded at a time).
struct Workspace {
  bool busy = false;
  ExpansionStore store;
  MacroStream stream;
  MacroStream extra, subst, out, tokens;
  std::deque<std::vector<Argument>> arguments;

  std::vector<Argument> &argumentsAt(int depth) {
    while (arguments.size() <= size_t(depth)) arguments.emplace_back();
    return arguments[size_t(depth)];
  }
  // What a hostile expansion grew is let go rather than kept for the run.
  void clear() {
    store.clear();
    for (MacroStream *v : {&stream, &extra, &subst, &out, &tokens})
      if (v->capacity() > kKeptTokens) MacroStream().swap(*v);
    if (arguments.size() > kKeptLevels) arguments.resize(kKeptLevels);
  }
  static constexpr size_t kKeptTokens = 1 << 14;
  static constexpr size_t kKeptLevels = 64;
};

Workspace sharedWork;

// The shared workspace, or one of its own for an expansion that starts while another is under way.
class WorkLease {
 public:
  WorkLease() {
    if (sharedWork.busy) {
      own_ = std::make_unique<Workspace>();
      work_ = own_.get();
    } else {
      work_ = &sharedWork;
    }
    work_->busy = true;
  }
  ~WorkLease() {
    work_->clear();
    work_->busy = false;
  }
  WorkLease(const WorkLease &) = delete;
  WorkLease &operator=(const WorkLease &) = delete;
  Workspace &operator*() const { return *work_; }

 private:
  Workspace *work_;
  std::unique_ptr<Workspace> own_;
};

class Expander {
 public:
  Expander(MacroLookup &lookup, MacroRefSink *sink, Workspace &work, int depth = 0)
      : lookup_(lookup), sink_(sink), work_(work), sets_(work.store), depth_(depth) {}

  // Expands every macro of the stream; source, when given, supplies tokens read past its end.
  bool expandStream(MacroStream *s, const char **source) { return expandRange(s, 0, 0, source); }

 private:
  MacroLookup &lookup_;
  MacroRefSink *sink_;
  Workspace &work_;
  ExpansionStore &sets_;
  int depth_;  // arguments being expanded around this expansion

  // Expands the tokens from begin up to the last tail tokens of the stream, which stay as they are; the
  // replacement is rescanned from its first token. An argument is expanded this way where it stands in
  // the stream, so nested invocations F(F(...)) copy nothing.
  bool expandRange(MacroStream *s, size_t begin, size_t tail, const char **source) {
    bool any = false;
    size_t i = begin;
    while (i + tail < s->size() && !stopped()) {
      if (s->size() > kExpansionTokenLimit) {
        stopWith("macro expansion stopped: one expansion of more than " + std::to_string(kExpansionTokenLimit) +
                 " tokens");
        break;
      }
      if ((*s)[i].kind == MTK_IDENT && expandAt(s, i, tail, source)) {
        any = true;
        continue;
      }
      i++;
    }
    return any;
  }

  bool expandAt(MacroStream *s, size_t i, size_t tail, const char **source) {
    const std::string_view name = (*s)[i].text;
    bool fromSource = (*s)[i].fromSource;
    if (const MacroDefn *d = lookup_.find(name)) {
      if (usedHas((*s)[i], d)) return false;
      bool done = d->functionLike ? expandFunction(s, i, tail, d, source) : expandObject(s, i, d);
      if (done && sink_) sink_->macroUsed(std::string(name).c_str(), fromSource, 0);
      return done;
    }
    std::string value;
    if (lookup_.predefined(name, &value)) {
      MacroStream tokens;
      macroStreamText(sets_.keep(std::move(value)), &tokens, false);
      const MacroUsedSet *used = (*s)[i].used;
      for (MacroToken &t : tokens) t.used = used;
      produced(tokens.size());
      replaceTokens(s, i, 1, std::move(tokens));
      return true;
    }
    if (sink_) sink_->macroUsed(std::string(name).c_str(), fromSource, 1);
    return false;
  }

  bool expandObject(MacroStream *s, size_t i, const MacroDefn *d) {
    const MacroStream &body = bodyOf(d);
    MacroStream &tokens = work_.tokens;
    tokens.assign(body.begin(), body.end());
    sets_.give(&tokens, sets_.with((*s)[i].used, d));
    produced(tokens.size());
    replaceTokens(s, i, 1, std::move(tokens));
    return true;
  }

  // The tokens from the name's successor to the matching ")", before the tail; read on from the source
  // when the stream ends.
  bool gatherArguments(MacroStream *s, size_t i, size_t tail, const char **source, size_t *close,
                       MacroStream *extra, const char **sourceAfter) {
    size_t j = i + 1;
    size_t limit = s->size() - tail;
    const char *p = source && tail == 0 ? *source : nullptr;
    int depth = 0;
    bool open = false;
    auto next = [&](MacroToken **t) -> bool {
      if (j < limit) {
        *t = &(*s)[j++];
        return true;
      }
      if (!p) return false;
      MacroToken token;
      if (!macroReadToken(p, &token)) return false;
      token.fromSource = true;
      extra->push_back(std::move(token));
      *t = &extra->back();
      j++;
      return true;
    };
    for (;;) {
      MacroToken *t = nullptr;
      if (!next(&t)) return false;
      if (!open) {
        if (t->kind == MTK_SPACE) continue;
        if (t->kind != MTK_LPAREN) return false;
        open = true;
        depth = 1;
        continue;
      }
      if (t->kind == MTK_LPAREN) depth++;
      if (t->kind == MTK_RPAREN && --depth == 0) break;
    }
    *close = j - 1;
    *sourceAfter = p;
    return true;
  }

  void splitArguments(const MacroStream &all, size_t first, size_t last, const MacroDefn *d,
                      std::vector<Argument> *args) {
    size_t count = d->params.size();
    args->resize(count);
    for (Argument &a : *args) {
      a.begin = a.end = last;
      a.written.clear();
      a.writtenUsed = a.expandedUsed = false;
    }
    size_t index = 0;
    int depth = 0;
    if (count) (*args)[0].begin = first;
    for (size_t k = first; k < last; k++) {
      const MacroToken &t = all[k];
      if (t.kind == MTK_LPAREN) depth++;
      if (t.kind == MTK_RPAREN) depth--;
      if (t.kind == MTK_COMMA && depth == 0 && !(d->variadic && index + 1 >= count)) {
        if (index < count) (*args)[index].end = k;
        index++;
        if (index < count) (*args)[index].begin = k + 1;
        continue;
      }
      if (t.kind == MTK_IDENT && sink_) sink_->argumentIdentifier(t.text, t.fromSource);
    }
    if (index < count) (*args)[index].end = last;
  }

  // How the body takes each parameter: as written after "#" or beside "##", else expanded.
  void markUses(const MacroStream &body, const MacroDefn *d, std::vector<Argument> *args) {
    int lastKind = 0;
    for (size_t k = 0; k < body.size(); k++) {
      const MacroToken &t = body[k];
      int param = t.kind == MTK_IDENT ? paramIndex(d, t.text) : -1;
      if (param >= 0) {
        bool nextIsPaste = k + 1 < body.size() && body[k + 1].kind == MTK_PASTE;
        Argument &a = (*args)[size_t(param)];
        if (lastKind == MTK_HASH || lastKind == MTK_PASTE || nextIsPaste)
          a.writtenUsed = true;
        else
          a.expandedUsed = true;
      }
      if (t.kind != MTK_SPACE) lastKind = t.kind;
    }
  }

  MacroToken stringised(const MacroStream &written) {
    std::string text = "\"";
    for (const MacroToken &t : written) {
      if (t.kind == MTK_SPACE) {
        text += ' ';
      } else if (t.kind == MTK_STRING || t.kind == MTK_CHAR) {
        for (char c : t.text) {
          if (c == '\\')
            text += "\\\\";
          else if (c == '"' || c == '\'')
            text += std::string("\\") + c;
          else
            text += c;
        }
      } else {
        text += t.text;
      }
    }
    text += '"';
    MacroToken token;
    token.kind = MTK_STRING;
    token.text = sets_.keep(std::move(text));
    return token;
  }

  int paramIndex(const MacroDefn *d, std::string_view name) {
    for (size_t k = 0; k < d->params.size(); k++)
      if (d->params[k] == name && !name.empty()) return int(k);
    return -1;
  }

  bool pastes(std::string_view left, std::string_view right) {
    if (left.empty() || right.empty()) return false;
    return lookup_.pasteAlways() || (lexerIsIdentStart(left[0]) && lexerIsIdentPart(right[0]));
  }

  bool expandFunction(MacroStream *s, size_t i, size_t tail, const MacroDefn *d, const char **source) {
    size_t close = 0;
    MacroStream &extra = work_.extra;
    extra.clear();
    const char *after = nullptr;
    if (!gatherArguments(s, i, tail, source, &close, &extra, &after)) return false;
    bool consumed = !extra.empty();
    for (MacroToken &t : extra) s->push_back(std::move(t));
    if (source && consumed) *source = after;
    size_t open = i + 1;
    while ((*s)[open].kind != MTK_LPAREN) open++;
    const MacroUsedSet *used = sets_.with(consumed ? nullptr : (*s)[i].used, d);
    std::vector<Argument> &args = work_.argumentsAt(depth_);
    splitArguments(*s, open + 1, close, d, &args);
    const MacroStream &body = bodyOf(d);
    markUses(body, d, &args);
    for (Argument &a : args)
      if (a.writtenUsed) a.written.assign(s->begin() + long(a.begin), s->begin() + long(a.end));

    // Arguments expand where they stand, the last first, so that the earlier ones keep their places.
    size_t afterClose = s->size() - close;
    for (size_t m = args.size(); m-- > 0 && !stopped();) {
      Argument &a = args[m];
      if (!a.expandedUsed || a.begin == a.end) continue;
      if (depth_ >= kArgumentNestingLimit) {
        stopWith("macro expansion stopped: macro arguments nested more than " +
                 std::to_string(kArgumentNestingLimit) + " deep");
        break;
      }
      size_t argTail = s->size() - a.end;
      size_t sizeBefore = s->size();
      Expander inner(lookup_, nullptr, work_, depth_ + 1);
      inner.expandRange(s, a.begin, argTail, nullptr);
      a.end = s->size() - argTail;
      // The arguments after this one, expanded already, moved by as much as this one grew or shrank.
      size_t grown = s->size() - sizeBefore;  // modulo arithmetic: a shrink wraps and adds back
      for (size_t k = m + 1; k < args.size(); k++) {
        args[k].begin += grown;
        args[k].end += grown;
      }
    }
    close = s->size() - afterClose;
    if (stopped()) return false;  // left as it stands: the unit ends here, so nothing is copied on the way out

    MacroStream &subst = work_.subst;
    subst.clear();
    subst.reserve(body.size());
    int lastKind = 0;  // of the body's tokens: an argument's own "#" or "##" does not act on what follows
    for (size_t k = 0; k < body.size(); k++) {
      const MacroToken &t = body[k];
      int param = t.kind == MTK_IDENT ? paramIndex(d, t.text) : -1;
      if (param < 0) {
        subst.push_back(t);
        if (t.kind != MTK_SPACE) lastKind = t.kind;
        continue;
      }
      const Argument &a = args[size_t(param)];
      bool nextIsPaste = k + 1 < body.size() && body[k + 1].kind == MTK_PASTE;
      if (lastKind == MTK_HASH) {
        subst.push_back(stringised(a.written));
      } else if (lastKind == MTK_PASTE || nextIsPaste) {
        if (a.written.empty()) {
          MacroToken mark;
          mark.kind = MTK_MARK;
          subst.push_back(mark);
        } else {
          for (const MacroToken &w : a.written) subst.push_back(w);
        }
      } else {
        subst.insert(subst.end(), s->begin() + long(a.begin), s->begin() + long(a.end));
      }
      lastKind = MTK_IDENT;
    }

    MacroStream &out = work_.out;
    out.clear();
    out.reserve(subst.size());
    bool pendingPaste = false, skipSpace = false;
    for (MacroToken &t : subst) {
      if (t.kind == MTK_PASTE || t.kind == MTK_HASH) {
        while (!out.empty() && out.back().kind == MTK_SPACE) out.pop_back();
        if (t.kind == MTK_PASTE) pendingPaste = !out.empty();
        skipSpace = true;
        continue;
      }
      if (t.kind == MTK_SPACE && skipSpace) continue;
      skipSpace = false;
      if (pendingPaste) {
        pendingPaste = false;
        MacroToken &left = out.back();
        if (pastes(left.text, t.text)) {
          const char *joined = sets_.keep(std::string(left.text).append(t.text));
          out.pop_back();
          MacroStream &tokens = work_.tokens;
          tokens.clear();
          macroStreamText(joined, &tokens, false);
          for (MacroToken &j : tokens) out.push_back(std::move(j));
          continue;
        }
      }
      out.push_back(std::move(t));
    }
    out.erase(std::remove_if(out.begin(), out.end(), [](const MacroToken &t) { return t.kind == MTK_MARK; }),
              out.end());
    sets_.give(&out, used);
    produced(out.size());
    replaceTokens(s, i, close + 1 - i, std::move(out));
    return true;
  }
};

}  // namespace

bool macroReadToken(const char *&p, MacroToken *token) {
  const char *start = p;
  char c = *p;
  if (!c) return false;
  int kind;
  if (c == '(') {
    kind = MTK_LPAREN, p++;
  } else if (c == ')') {
    kind = MTK_RPAREN, p++;
  } else if (c == ',') {
    kind = MTK_COMMA, p++;
  } else if (lexerIsIdentStart(c)) {
    kind = MTK_IDENT;
    while (lexerIsIdentPart(*p)) p++;
  } else if (spaceChar(c)) {
    while (spaceChar(*p)) p++;
    kind = MTK_SPACE;
    if (p[0] == '#' && p[1] == '#') {
      p += 2;
      while (spaceChar(*p)) p++;
      kind = MTK_PASTE;
    }
  } else if (c == '#' && p[1] == '#') {
    p += 2;
    while (spaceChar(*p)) p++;
    kind = MTK_PASTE;
  } else if (c == '#') {
    kind = MTK_HASH, p++;
  } else if (c == '"') {
    kind = MTK_STRING, p = quoted(p, '"');
  } else if (c == '\'') {
    kind = MTK_CHAR, p = quoted(p, '\'');
  } else if (c == '/' && p[1] == '*') {
    kind = MTK_OTHER;
    p += 2;
    while (*p && !(p[0] == '*' && p[1] == '/')) p++;
    if (*p) p += 2;
  } else if (c == '/' && p[1] == '/') {
    kind = MTK_OTHER;
    while (*p && *p != '\n') p++;
  } else if (isdigit(static_cast<unsigned char>(c)) || (c == '.' && isdigit(static_cast<unsigned char>(p[1])))) {
    // A number after a '.' needs a digit: ".Len" is a member selection, and Len may be a macro.
    kind = MTK_OTHER, p = numberEnd(p);
  } else {
    kind = MTK_OTHER, p++;
  }
  token->kind = kind;
  token->fromSource = false;
  token->text = std::string_view(start, size_t(p - start));
  token->used = nullptr;
  return true;
}

void macroStreamText(const char *text, MacroStream *stream, bool fromSource) {
  const char *p = text;
  while (spaceChar(*p)) p++;
  MacroToken token;
  while (macroReadToken(p, &token)) {
    token.fromSource = fromSource;
    append(stream, std::move(token));
    token = MacroToken{};
  }
}

std::string macroStreamJoin(const MacroStream &stream) {
  size_t size = 0;
  for (const MacroToken &t : stream) size += t.text.size();
  std::string text;
  text.reserve(size);
  for (const MacroToken &t : stream) text.append(t.text);
  return text;
}

void macroEngineUnitBegin() { limits = Limits(); }

const char *macroEngineStopped() { return stopped() ? limits.stop.c_str() : nullptr; }

bool macroEngineExpand(MacroLookup &lookup, const char **cursor, MacroRefSink *sink, std::string *out) {
  const char *p = *cursor;
  if (!lexerIsIdentStart(*p)) return false;
  MacroToken first;
  macroReadToken(p, &first);
  first.fromSource = true;
  WorkLease work;
  MacroStream &s = (*work).stream;
  s.clear();
  s.push_back(std::move(first));
  Expander e(lookup, sink, *work);
  if (!e.expandStream(&s, &p)) return false;
  *out = macroStreamJoin(s);
  *cursor = p;
  return true;
}

namespace {

bool isSpace(const MacroStream &s, size_t k) { return k < s.size() && s[k].kind == MTK_SPACE; }

// defined NAME, defined(NAME): the operand's tokens end at [*end].
std::string definedOperand(const MacroStream &s, size_t k, size_t *end) {
  int level = 0;
  std::string name;
  for (; k < s.size(); k++) {
    const MacroToken &t = s[k];
    if (t.kind == MTK_SPACE) continue;
    if (t.kind == MTK_LPAREN) {
      level++;
      continue;
    }
    if (t.kind == MTK_IDENT && name.empty()) {
      name = t.text;
      if (level == 0) break;
      continue;
    }
    if (t.kind == MTK_RPAREN) {
      if (--level <= 0) break;
      continue;
    }
    break;  // any other token ends the operand and is taken with it
  }
  *end = k < s.size() ? k : s.size() - 1;
  return name;
}

// The text between the parentheses that follow k, and the index of the ")".
bool parenthesised(const MacroStream &s, size_t k, std::string *text, size_t *end) {
  while (isSpace(s, k)) k++;
  if (k >= s.size() || s[k].kind != MTK_LPAREN) return false;
  int depth = 0;
  for (size_t j = k; j < s.size(); j++) {
    if (s[j].kind == MTK_LPAREN) depth++;
    if (s[j].kind == MTK_RPAREN && --depth == 0) {
      *end = j;
      return true;
    }
    if (j > k) *text += s[j].text;
  }
  return false;
}

MacroToken valueToken(const char *text) {
  MacroToken t;
  t.kind = MTK_OTHER;
  t.text = text;
  t.fromSource = true;
  return t;
}

}  // namespace

std::string macroEngineExpandLine(MacroLookup &lookup, const char *text, MacroRefSink *sink, bool assertTests,
                                  bool *changed) {
  *changed = false;
  if (!text || !*text) return "";
  MacroStream s;
  macroStreamText(text, &s, true);
  MacroStream out;
  bool any = false;
  for (size_t k = 0; k < s.size(); k++) {
    MacroToken &t = s[k];
    if (t.kind == MTK_IDENT && t.text == "defined") {
      size_t end = k;
      std::string name = definedOperand(s, k + 1, &end);
      int value = 0;
      if (!name.empty()) {
        value = lookup.defined(name) ? 1 : 0;
        if (sink) sink->macroUsed(name.c_str(), 1, 0);
      }
      out.push_back(valueToken(value ? "1" : "0"));
      k = end;
      any = true;
      continue;
    }
    if (t.kind == MTK_IDENT && t.text == "sizeof") {
      size_t j = k + 1;
      if (isSpace(s, j)) j++;
      size_t end = k;
      if (j < s.size() && s[j].kind == MTK_LPAREN) {
        int depth = 0;
        end = s.size() - 1;
        for (size_t m = j; m < s.size(); m++) {
          if (s[m].kind == MTK_LPAREN) depth++;
          if (s[m].kind == MTK_RPAREN && --depth == 0) {
            end = m;
            break;
          }
        }
      } else if (j < s.size() && s[j].kind == MTK_IDENT) {
        end = s.size() - 1;
      }
      out.push_back(valueToken("1"));
      k = end;
      any = true;
      continue;
    }
    if (t.kind == MTK_IDENT && lookup.isLineOperator(t.text)) {
      std::string operand;
      size_t end = 0;
      if (parenthesised(s, k + 1, &operand, &end)) {
        out.push_back(valueToken(lookup.lineOperator(t.text, operand) ? "1" : "0"));
        k = end;
        any = true;
        continue;
      }
    }
    if (t.kind == MTK_IDENT) {
      const MacroDefn *d = lookup.find(t.text);
      if (d && d->value.empty()) {
        if (sink) sink->macroUsed(std::string(t.text).c_str(), 1, 1);
        out.push_back(valueToken("1"));
        any = true;
        continue;
      }
    }
    if (t.kind == MTK_HASH && assertTests) {
      // #name(name), no whitespace: an assertion test
      if (k + 4 < s.size() && s[k + 1].kind == MTK_IDENT && s[k + 2].kind == MTK_LPAREN &&
          s[k + 3].kind == MTK_IDENT && s[k + 4].kind == MTK_RPAREN) {
        std::string name = std::string("#").append(s[k + 1].text).append("(").append(s[k + 3].text).append(")");
        if (sink) sink->macroUsed(name.c_str(), 1, 0);
        out.push_back(valueToken(lookup.defined(name) ? "1" : "0"));
        k += 4;
        any = true;
        continue;
      }
    }
    out.push_back(std::move(t));
  }
  WorkLease work;
  Expander e(lookup, sink, *work);
  if (e.expandStream(&out, nullptr)) any = true;
  *changed = any;
  return any ? macroStreamJoin(out) : std::string(text);
}
