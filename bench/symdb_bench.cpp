// The scoped symbol tables: a find among 10,000 symbols and among 200 homographs under a
// collecting filter; a search that climbs 20 nested scopes of 30 with links each; and, over the
// GNAT runtime's sources, one table per file of its identifiers, each looked up again in its own
// table and in 20 others, with the block storage each symbol takes.
#include <benchmark/benchmark.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ada/library/symdb.h"
#include "tests/ada/ada_sources.h"

namespace {

// Times symbol finds in one flat table, in a chain of nested scopes, and in many tables filled
// from real sources. Each benchmark builds its tables before the timed loop, keeps the loop to
// little but the finds, and frees the tables afterwards, the library after the tables created
// under it. The homograph benchmark and its filter share the counter below; the runtime benchmark
// takes its words from identifiers() and its storage figure from chainBytes().
int collected = 0;
// Counts each homograph offered. The benchmark relies on the return of 1 to make the find go on to
// the next one; its check for 200 fails if the find stops early.
int collect(SymdbTable *, SymdbSymbol *, int) {
  collected++;
  return 1;
}

void BM_FindAmong10000(benchmark::State &state) {
  SymdbTable *table = symdb_create("t", SYMDB_OPT_COPY);
  std::vector<std::string> names;
  // 7919 and the prime 10007 share no factor, so the names are distinct and come in scattered
  // order: i = 1 gives Symbol_7919, i = 2 gives 15838 % 10007, Symbol_5831.
  for (int i = 0; i < 10000; i++) names.push_back("Symbol_" + std::to_string(i * 7919 % 10007));
  for (const std::string &n : names) symdb_add(table, n.c_str(), nullptr, 12);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(symdb_find(table, names[i].c_str(), nullptr));
    i = (i + 1) % names.size();
  }
  symdb_free_table(&table, nullptr);
}
BENCHMARK(BM_FindAmong10000);

void BM_Find200HomographsCollecting(benchmark::State &state) {
  SymdbTable *table = symdb_create("t", SYMDB_OPT_COPY);
  for (int i = 0; i < 1000; i++) symdb_add(table, ("Other_" + std::to_string(i)).c_str(), nullptr, 12);
  // 100 symbols each of PUT and Put; the search for put meets them only if names compare without
  // regard to case.
  for (int i = 0; i < 200; i++) symdb_add(table, i % 2 ? "Put" : "PUT", nullptr, 3);
  for (auto _ : state) {
    collected = 0;
    benchmark::DoNotOptimize(symdb_find(table, "put", collect));
  }
  if (collected != 200) state.SkipWithError("not every homograph was offered");
  symdb_free_table(&table, nullptr);
}
BENCHMARK(BM_Find200HomographsCollecting);

void BM_LookupOutermostOf20Scopes(benchmark::State &state) {
  SymdbTable *library = symdb_create("library", SYMDB_OPT_COPY);
  std::vector<SymdbTable *> units;
  for (int i = 0; i < 30; i++) {
    SymdbTable *u = symdb_new_table(library, ("Withed_" + std::to_string(i)).c_str(), SYMDB_OPT_COPY);
    symdb_add_owner(u, nullptr, 10, SYMDB_SCOPE_OPEN);
    units.push_back(u);
  }
  SymdbTable *outer = symdb_new_table(library, "Outer", SYMDB_OPT_COPY);
  symdb_add_owner(outer, nullptr, 10, SYMDB_SCOPE_OPEN);
  symdb_add(outer, "Wanted", nullptr, 12);
  std::vector<SymdbTable *> scopes{outer};
  // Outer is scope 0 and the loop nests 19 more below it. Wanted is added to Outer alone, so a
  // lookup from Scope_19 has the whole chain to climb.
  for (int depth = 1; depth < 20; depth++) {
    SymdbTable *t = symdb_new_table(scopes.back(), ("Scope_" + std::to_string(depth)).c_str(), SYMDB_OPT_COPY);
    symdb_add_owner(t, nullptr, 3, SYMDB_SCOPE_CLOSED);
    scopes.push_back(t);
  }
  for (SymdbTable *t : scopes)
    for (SymdbTable *u : units) symdb_with_table(library, t, u->name, nullptr, nullptr, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(symdb_2lookup(scopes.back(), "Wanted", nullptr, nullptr));
  if (!symdb_2lookup(scopes.back(), "Wanted", nullptr, nullptr)) state.SkipWithError("not found");
  for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) symdb_free_table(&*it, nullptr);
  for (SymdbTable *&u : units) symdb_free_table(&u, nullptr);
  symdb_free_table(&library, nullptr);
}
BENCHMARK(BM_LookupOutermostOf20Scopes);

// Takes each run of letters, digits and underscores that starts with a letter, outside comments.
// No other syntax is known, so reserved words and words in string literals are kept, and so are
// repeats. A file that cannot be opened gives an empty list.
std::vector<std::string> identifiers(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '-') {  // a comment
      while (i < text.size() && text[i] != '\n') i++;
    } else if (std::isalpha(static_cast<unsigned char>(text[i]))) {
      size_t j = i;
      while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) j++;
      words.push_back(text.substr(i, j - i));
      i = j;
    } else {
      i++;
    }
  }
  return words;
}

// Adds up payload sizes along the storage chain, without the block headers: a small and a medium
// block give 32 + 256 = 288. A block of another type counts what its left field holds.
size_t chainBytes(const SymdbTable *t) {
  size_t bytes = 0;
  for (const MemBlock *b = t->storage; b; b = b->next) {
    const size_t payload = b->type == MEM_BLOCK_SMALL ? 32 : b->type == MEM_BLOCK_MEDIUM ? 256
                         : b->type == MEM_BLOCK_LARGE ? 1024 : size_t(b->left);
    bytes += payload;
  }
  return bytes;
}

void BM_RuntimeIdentifiers(benchmark::State &state) {
  const std::vector<std::string> &files = adaRuntimeFiles();
  if (files.empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  SymdbTable *library = symdb_create("library", SYMDB_OPT_COPY);
  std::vector<SymdbTable *> tables;
  std::vector<std::vector<std::string>> words;
  size_t symbols = 0, bytes = 0;
  for (const std::string &f : files) {
    words.push_back(identifiers(f));
    SymdbTable *t = symdb_new_table(library, "unit", SYMDB_OPT_COPY);
    std::set<std::string> seen;
    for (const std::string &w : words.back())
      if (seen.insert(w).second) symdb_add(t, w.c_str(), nullptr, 12);
    // The set tells case apart, so Put and PUT in one file count as two symbols.
    symbols += seen.size();
    bytes += chainBytes(t);
    tables.push_back(t);
  }
  int64_t lookups = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < tables.size(); i++)
      for (const std::string &w : words[i])
        for (size_t k = 0; k <= 20; k++) {
          // k = 0 is the word's own table; the stride of 37 spreads the others over the list and
          // wraps round: with 100 tables, i = 90 and k = 1 give table 27.
          benchmark::DoNotOptimize(symdb_find(tables[(i + k * 37) % tables.size()], w.c_str(), nullptr));
          lookups++;
        }
  }
  state.SetItemsProcessed(lookups);
  state.counters["bytes_per_symbol"] = double(bytes) / double(symbols ? symbols : 1);
  for (SymdbTable *&t : tables) symdb_free_table(&t, nullptr);
  symdb_free_table(&library, nullptr);
}
BENCHMARK(BM_RuntimeIdentifiers)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
