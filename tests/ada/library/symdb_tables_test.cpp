// The symbol tables: the balanced tree of homographs and its filtered search, storage by depth,
// owners, scopes made on demand, walks, release, aliases and shared scopes.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>
#include <set>
#include <string>

#include "ada/library/symdb.h"
#include "base/str.h"
#include "tests/ada/library/symdb_scopes.h"

namespace {

using symdbtest::Scopes;

// Filters see what they are offered through these.
std::vector<SymdbSymbol *> offered;
std::vector<int> answers;  // answer per offer, in order; the last one repeats
// The n-th offer takes the n-th answer, and later offers repeat the last. With {1, 0} the offers
// get 1, 0, 0 and so on. answers must not be empty, or the index would wrap below zero.
int answer(SymdbTable *, SymdbSymbol *s, int) {
  offered.push_back(s);
  return answers[std::min(offered.size(), answers.size()) - 1];
}
// Clearing the offers also restarts the answers, because the number of offers is the index into
// them. Call it before each search whose offers are checked.
void resetFilter(std::vector<int> a) {
  offered.clear();
  answers = std::move(a);
}

// Height of the subtree, checking the balance word and the order of every node on the way.
int checkedHeight(const SymdbSymbol *node, std::string *fault) {
  // An empty subtree has height 0, so a leaf compares 0 with 0 and must carry the balance word 1.
  if (!node) return 0;
  const int left = checkedHeight(node->left, fault), right = checkedHeight(node->right, fault);
  // The balance word is 0 when the left side is higher, 1 when both are level and 2 when the right
  // side is higher.
  const int expected = left > right ? 0 : left == right ? 1 : 2;
  if (std::abs(left - right) > 1) *fault = std::string("unbalanced at ") + node->name;
  if (int(node->flags & SYMDB_SYM_BALANCE) != expected) *fault = std::string("balance word wrong at ") + node->name;
  // Equal names are allowed on both sides, because rebalancing can move a homograph to either side
  // of its equal. A search for all homographs therefore has to look both ways.
  if (node->left && strICmp(node->left->name, node->name) > 0) *fault = std::string("left above ") + node->name;
  if (node->right && strICmp(node->right->name, node->name) < 0) *fault = std::string("right below ") + node->name;
  return 1 + std::max(left, right);
}

// Gives the key under which the tests group names, since the table ignores case. The cast matters:
// std::tolower is undefined for a negative char.
std::string lower(std::string s) {
  for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Enters random names while keeping a plain list of what was entered, then checks the tree against
// that list: its shape after each insertion, and at the end the homograph marks and the symbols
// offered for every name.
TEST(SymdbTree, RandomHomographsStayBalancedAndAreAllOffered) {
  Scopes scopes;
  SymdbTable *table = scopes.root("t");
  // A fixed seed, and the generator's raw numbers rather than a distribution, give the same names
  // in each run, so a failure can be repeated.
  std::mt19937 random(80);
  const std::vector<std::string> stems = {"put", "get", "x", "image", "a", "zeta", "value", "m"};
  struct Entry {
    SymdbSymbol *symbol;
    std::string key;
  };
  std::vector<Entry> model;
  std::vector<std::string> names;  // kept alive: the table copies, but the test compares
  for (int i = 0; i < 700; i++) {
    std::string name = stems[random() % stems.size()];
    // About two thirds of the 700 names stay bare stems, roughly 58 for each of the eight, so long
    // runs of homographs form. The rest get a number from 0 to 39 and mostly stay rare.
    if (random() % 3 == 0) name += std::to_string(random() % 40);  // some singletons
    for (char &c : name)
      if (random() % 2) c = char(std::toupper(static_cast<unsigned char>(c)));
    SymdbSymbol *s = symdb_add(table, name.c_str(), nullptr, symdbtest::KIND_OBJECT);
    ASSERT_NE(s, nullptr);
    model.push_back({s, lower(name)});
    // About one symbol in five is hidden. It stays in the tree and still counts as a homograph,
    // but searches must no longer offer it.
    if (random() % 5 == 0) symdb_hide(s);
    std::string fault;
    // Checked after each insertion, so the message gives the first one that broke the tree.
    checkedHeight(table->symbols, &fault);
    ASSERT_EQ(fault, "") << "after " << i + 1 << " insertions";
  }
  // Exactly the names entered more than once are marked as having homographs.
  std::map<std::string, int> entered;
  // Counted in full before comparing, because the first symbol of a name must be marked too once a
  // second one arrives.
  for (const Entry &e : model) entered[e.key]++;
  for (const Entry &e : model)
    EXPECT_EQ((e.symbol->flags & SYMDB_SYM_HOMOGRAPH) != 0, entered[e.key] > 1) << e.key;
  std::map<std::string, std::set<SymdbSymbol *>> visible;
  for (const Entry &e : model) {
    // Creates the entry even when the symbol is hidden, so a name whose symbols are all hidden is
    // still checked, with an empty set.
    visible[e.key];
    if (e.symbol->flags & SYMDB_SYM_VISIBLE) visible[e.key].insert(e.symbol);
  }
  for (const auto &[key, symbols] : visible) {
    SymdbSymbol *found = symdb_find(table, key.c_str(), nullptr);
    if (symbols.empty()) {
      EXPECT_EQ(found, nullptr) << key;
    } else {
      // Without a filter any visible homograph will do; the test doesn't fix which one.
      EXPECT_TRUE(symbols.count(found)) << key;
    }
    resetFilter({1});  // collect: reject everything
    EXPECT_EQ(symdb_find(table, key.c_str(), answer), nullptr);
    EXPECT_EQ(std::set<SymdbSymbol *>(offered.begin(), offered.end()), symbols) << key;
    // The set above would swallow a symbol offered twice, so the number of offers is compared as
    // well.
    EXPECT_EQ(offered.size(), symbols.size()) << key << ": offered more than once";
    // Answer 2 ends the search at the first offer, so nothing is found even for names that have
    // visible symbols.
    resetFilter({2});
    EXPECT_EQ(symdb_find(table, key.c_str(), answer), nullptr);
    EXPECT_EQ(symdb_status(), SYMDB_NOT_FOUND);
  }
}

TEST(SymdbTree, HomographEdges) {
  Scopes scopes;
  SymdbTable *table = scopes.root("t");
  SymdbSymbol *put = symdb_add(table, "Put", nullptr, 1);
  SymdbSymbol *upper = symdb_add(table, "PUT", nullptr, 1);
  symdb_add(table, "Get", nullptr, 1);
  struct Case {
    const char *what;
    std::vector<int> answers;
    bool found;          // a symbol is answered
    size_t offers;
    int status;
  } cases[] = {
      {"reject the first, accept the second", {1, 0}, true, 2, SYMDB_OK},
      {"accept the first, the second is still offered", {0, 1}, true, 2, SYMDB_OK},
      {"stop at the first, though the second would be accepted", {2, 0}, false, 1, SYMDB_NOT_FOUND},
  };
  // Two homographs are offered in an order the test leaves open, so results are checked by
  // position: with {0, 1} the first offer is the result although the second is offered too, with
  // {1, 0} it is the second.
  for (const Case &c : cases) {
    resetFilter(c.answers);
    SymdbSymbol *found = symdb_find(table, "put", answer);
    EXPECT_EQ(found != nullptr, c.found) << c.what;
    EXPECT_EQ(offered.size(), c.offers) << c.what;
    EXPECT_EQ(symdb_status(), c.status) << c.what;
    if (c.found) {
      EXPECT_EQ(found, c.answers[0] == 0 ? offered[0] : offered[1]) << c.what;
    }
    EXPECT_TRUE(offered[0] == put || offered[0] == upper);
  }
  symdb_hide(put);
  resetFilter({0});
  EXPECT_EQ(symdb_find(table, "PUT", answer), upper);
  EXPECT_EQ(offered, std::vector<SymdbSymbol *>{upper});
  EXPECT_EQ(symdb_find(nullptr, "x", nullptr), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NULL_TABLE);
  EXPECT_EQ(symdb_find(table, nullptr, nullptr), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NULL_NAME);
}

// The type of the first block of a table's chain (the oldest, at its end).
int firstBlockType(const SymdbTable *t) {
  // The loop reads b->next at once, so the table must already own at least one block.
  const MemBlock *b = t->storage;
  while (b->next) b = b->next;
  return b->type;
}

// Builds a chain of five scopes to check depth and first block type, then the cases in which an
// owner or a table is refused.
TEST(SymdbTables, StorageByDepthAndOwners) {
  Scopes scopes;
  SymdbTable *root = scopes.root("lib");
  SymdbTable *unit = scopes.scope(root, "Unit");
  SymdbTable *inner = scopes.scope(unit, "Inner");
  SymdbTable *deeper = scopes.scope(inner, "Deeper");
  SymdbTable *deepest = scopes.scope(deeper, "Deepest");
  struct Row {
    SymdbTable *table;
    int depth;
    int block;
  } rows[] = {{root, 0, MEM_BLOCK_MEDIUM},
              {unit, 1, MEM_BLOCK_LARGE},
              {inner, 2, MEM_BLOCK_MEDIUM},
              {deeper, 3, MEM_BLOCK_SMALL},
              {deepest, 3, MEM_BLOCK_SMALL}};
  // The depth stops at 3: deeper and deepest lie three and four levels below the root, yet both
  // show 3 and start with a small block.
  for (const Row &r : rows) {
    EXPECT_EQ(int(r.table->flags & SYMDB_TABLE_DEPTH), r.depth) << r.table->name;
    EXPECT_EQ(firstBlockType(r.table), r.block) << r.table->name;
  }
  // Making a table also makes it the current one, so the last one made is current.
  EXPECT_EQ(symdb_current(), deepest);

  SymdbSymbol *before = root->symbols;
  EXPECT_EQ(symdb_add_owner(unit, nullptr, 10, 1), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_HAS_OWNER);
  EXPECT_EQ(root->symbols, before);
  EXPECT_EQ(symdb_find(root, "Unit", nullptr), unit->owner);
  // With the real owner hidden, a lookup could only find a duplicate left behind by the refused
  // call.
  symdb_hide(unit->owner);
  EXPECT_EQ(symdb_find(root, "Unit", nullptr), nullptr) << "a second Unit symbol was entered";
  EXPECT_EQ(symdb_add_owner(root, nullptr, 10, 1), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NO_PARENT);
  // A nameless table can be made, but there is no name under which its owner could be entered into
  // the parent.
  SymdbTable *nameless = scopes.keep(symdb_new_table(unit, nullptr, SYMDB_OPT_COPY));
  EXPECT_EQ(symdb_add_owner(nameless, nullptr, 10, 1), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NO_NAME);
  EXPECT_EQ(symdb_new_table(nullptr, "x", 1), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NO_PARENT);

  char name[] = "Unit";  // copied: the caller's text may change afterwards
  SymdbTable *copied = scopes.keep(symdb_new_table(root, name, SYMDB_OPT_COPY));
  name[0] = 'X';
  EXPECT_STREQ(copied->name, "Unit");
}

int loads = 0;
void countLoad(SymdbTable *) { loads++; }

TEST(SymdbTables, ScopeMadeOnDemand) {
  Scopes scopes;
  SymdbTable *root = scopes.root();
  SymdbTable *unit = scopes.scope(root, "P");
  // Enters a symbol that has a scope but no table yet. With false, symdb_scope_table only asks for
  // the table; with true it makes a missing one.
  SymdbSymbol *q = symdb_add_scoped(unit, "Q", nullptr, 10, SYMDB_SCOPE_OPEN);
  SymdbTable *current = symdb_current();
  EXPECT_EQ(symdb_scope_table(unit, q, false), nullptr);
  EXPECT_TRUE(symdbtest::madeOnDemand().empty());
  SymdbTable *made = symdb_scope_table(unit, q, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(symdbtest::madeOnDemand(), std::vector<SymdbTable *>{made});
  // Unlike symdb_new_table, making a table on demand leaves the current table as it was, so a
  // lookup doesn't move the caller to another scope.
  EXPECT_EQ(symdb_current(), current);
  EXPECT_EQ(made->owner, q);
  EXPECT_EQ(made->parent, unit);
  EXPECT_STREQ(made->name, "Q");
  EXPECT_EQ(symdb_scope_table(unit, q, true), made);
  EXPECT_EQ(symdbtest::madeOnDemand().size(), 1u);
  // The hook has already run, yet the table doesn't count as loaded. The first symdb_load calls
  // countLoad and sets the flag, and the second finds the flag and does nothing.
  EXPECT_FALSE(made->flags & SYMDB_TABLE_LOADED);
  loads = 0;
  symdb_load(made, countLoad);
  symdb_load(made, countLoad);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(made->flags & SYMDB_TABLE_LOADED);
  symdb_load(unit, countLoad);  // made directly: loaded from the start
  EXPECT_EQ(loads, 1);
  // A variable has no scope to make a table for, so even with true the answer is null.
  EXPECT_EQ(symdb_scope_table(unit, symdb_add(unit, "v", nullptr, 12), true), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NULL_SYMBOL);
}

std::vector<std::string> visited;
int visit(SymdbTable *, SymdbSymbol *s) {
  visited.push_back(s->name);
  return 1;  // ignored: the walk never stops early
}

TEST(SymdbTables, DeepWalkOpensPackageSpecsOnly) {
  Scopes scopes;
  SymdbTable *root = scopes.root();
  SymdbTable *p = scopes.scope(root, "P");
  symdb_add_scoped(p, "Inner", nullptr, 10, SYMDB_SCOPE_OPEN);
  SymdbSymbol *sub = symdb_add_scoped(p, "Sub", nullptr, 3, SYMDB_SCOPE_CLOSED);
  symdb_hide(symdb_add(p, "Hidden", nullptr, 12));
  // Fills a table when it is made, so InInner and InSub don't exist until the walk asks for those
  // tables. Captures nothing, so it depends on no local variable.
  symdbtest::filler() = [](SymdbTable *t) {
    if (strICmp(t->name, "Inner") == 0) symdb_add(t, "InInner", nullptr, 12);
    if (strICmp(t->name, "Sub") == 0) symdb_add(t, "InSub", nullptr, 12);
  };
  visited.clear();
  EXPECT_EQ(symdb_walk(p, visit, true), SYMDB_OK);
  // Symbols come in name order, hidden ones included, and the contents of an opened package follow
  // directly after its symbol. InSub is missing because the walk doesn't go into the subprogram.
  EXPECT_EQ(visited, (std::vector<std::string>{"Hidden", "Inner", "InInner", "Sub"}));
  EXPECT_NE(symdb_scope_table(p, sub, false), nullptr) << "the subprogram's table is made";
  visited.clear();
  symdb_walk(p, visit, false);
  // Inner's table exists by now, but a walk that isn't deep still leaves it closed.
  EXPECT_EQ(visited, (std::vector<std::string>{"Hidden", "Inner", "Sub"}));
  EXPECT_EQ(symdb_walk(nullptr, visit, true), SYMDB_NULL_TABLE);
  EXPECT_EQ(symdb_walk(p, nullptr, true), SYMDB_NULL_CALLBACK);
}

TEST(SymdbTables, Release) {
  Scopes scopes;
  SymdbTable *root = scopes.root();
  SymdbTable *unit = scopes.scope(root, "U");
  SymdbSymbol *n = symdb_add_scoped(unit, "N", nullptr, 10, SYMDB_SCOPE_OPEN);
  // Made on demand, so the recorded list holds this table; child below is made directly and has to
  // be kept by hand.
  SymdbTable *nested = symdb_scope_table(unit, n, true);
  SymdbTable *child = scopes.keep(symdb_new_table(nested, "Child", SYMDB_OPT_COPY));
  symdb_add(child, "c", nullptr, 12);
  symdb_add(nested, "a", nullptr, 12);
  symdb_hide(symdb_add(nested, "b", nullptr, 12));

  // Releasing the current table: its parent becomes current, the reference is cleared.
  symdb_enter(nested);
  visited.clear();
  // A second pointer, because release sets the one it is given to null. nested keeps the old
  // address and must not be followed after the release.
  SymdbTable *reference = nested;
  scopes.release(reference, visit);
  EXPECT_EQ(reference, nullptr);
  EXPECT_EQ(symdb_current(), unit);
  EXPECT_EQ(visited, (std::vector<std::string>{"a", "b"})) << "every symbol, the hidden one too";
  // The symbol N outlives its table and merely loses the link to it, so the next request can make
  // a new one.
  EXPECT_EQ(symdb_scope_table(unit, n, false), nullptr);
  symdbtest::madeOnDemand().clear();
  SymdbTable *fresh = symdb_scope_table(unit, n, true);
  EXPECT_EQ(symdbtest::madeOnDemand(), std::vector<SymdbTable *>{fresh}) << "the hook is called again";
  // The new table starts empty: no filler is set, and nothing of the released table comes back.
  EXPECT_EQ(symdb_find(fresh, "a", nullptr), nullptr);
  // The child stays, without parent.
  EXPECT_EQ(child->parent, nullptr);
  EXPECT_NE(symdb_find(child, "c", nullptr), nullptr);

  // Releasing a table that is not current clears the reference too.
  symdb_enter(root);
  SymdbTable *other = fresh;
  scopes.release(other);
  EXPECT_EQ(other, nullptr);
  // Releasing a table that isn't current leaves the current one alone; in the first release the
  // parent took its place.
  EXPECT_EQ(symdb_current(), root);
  SymdbTable *none = nullptr;
  EXPECT_EQ(symdb_free_table(&none, nullptr), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NULL_TABLE);
}

TEST(SymdbTables, AliasesAndSharedScopes) {
  Scopes scopes;
  SymdbTable *root = scopes.root();
  SymdbTable *p = scopes.scope(root, "P");
  SymdbSymbol *made = symdb_add_scoped(p, "Made", nullptr, 10, SYMDB_SCOPE_OPEN);
  // Also recorded by the hook, but that list is cleared further down, so without keep this table
  // would never be freed. Being in both lists does no harm, since Scopes removes duplicates before
  // freeing.
  SymdbTable *madeTable = scopes.keep(symdb_scope_table(p, made, true));
  SymdbSymbol *later = symdb_add_scoped(p, "Later", nullptr, 10, SYMDB_SCOPE_OPEN);

  SymdbSymbol *a1 = symdb_add_alias_of(p, "A1", nullptr, 20, made);
  EXPECT_TRUE(symdb_is_alias(a1));
  EXPECT_EQ(symdb_scope_table(p, a1, false), madeTable);
  // Later has no table at this point, so the alias can't simply copy a pointer to one; it has to
  // lead back to its source.
  SymdbSymbol *a2 = symdb_add_alias_of(p, "A2", nullptr, 20, later);
  int kind = 0;
  symdb_symbol_info(a2, nullptr, nullptr, &kind);
  EXPECT_EQ(kind, 10) << "the source's kind word";
  symdbtest::madeOnDemand().clear();
  // Asked through the alias, the table is made for the source: Later owns it, both symbols answer
  // it, and the hook runs once.
  SymdbTable *shared = symdb_scope_table(p, a2, true);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(symdb_scope_table(p, later, false), shared);
  EXPECT_EQ(shared->owner, later);
  EXPECT_EQ(symdbtest::madeOnDemand().size(), 1u);
  SymdbTable *home = nullptr;
  SymdbSymbol *owner = nullptr;
  EXPECT_EQ(symdb_alias_home(p, a2, &home, &owner), SYMDB_OK);
  EXPECT_EQ(home, p);
  EXPECT_EQ(owner, later);
  EXPECT_EQ(symdb_add_alias_of(p, "A3", nullptr, 20, nullptr), nullptr);
  // The refused call must not leave a symbol behind either.
  EXPECT_EQ(symdb_find(p, "A3", nullptr), nullptr);

  // A shared component scope leaves the table's owner alone.
  SymdbTable *components = scopes.keep(symdb_new_table(root, "Rec", SYMDB_OPT_COPY));
  SymdbSymbol *obj = symdb_add_shared_scope(p, components, "Obj", nullptr, 12, SYMDB_SCOPE_OPEN);
  EXPECT_EQ(components->owner, nullptr);
  EXPECT_EQ(symdb_scope_table(p, obj, false), components);
  EXPECT_TRUE(symdb_is_alias(obj));

  // Taking over: the own table goes, its parent unit becomes the origin unit.
  SymdbTable *parentUnit = scopes.scope(root, "Parent");
  SymdbTable *taker = scopes.scope(root, "Taker", SYMDB_SCOPE_OPEN, symdbtest::KIND_PROCEDURE);
  symdb_separate_from(root, taker->owner, "Parent", parentUnit);
  symdb_add(taker, "gone", nullptr, 12);
  // The symbol is needed after the take-over, which frees the table it is read from here. For the
  // same reason the table leaves the list of Scopes.
  SymdbSymbol *takerSymbol = taker->owner;
  scopes.tables.erase(std::remove(scopes.tables.begin(), scopes.tables.end(), taker), scopes.tables.end());
  visited.clear();
  EXPECT_EQ(symdb_take_over_scope(root, takerSymbol, made, visit), takerSymbol);
  // The visitor passed to the take-over sees the contents of the table that is released, not those
  // of the scope taken over.
  EXPECT_EQ(visited, std::vector<std::string>{"gone"});
  EXPECT_EQ(symdb_scope_table(root, takerSymbol, false), madeTable);
  EXPECT_EQ(static_cast<SymdbScope *>(takerSymbol->data)->originUnit, parentUnit);
  EXPECT_TRUE(symdb_is_alias(takerSymbol));
  symdb_symbol_info(takerSymbol, nullptr, nullptr, &kind);
  EXPECT_EQ(kind, 10) << "the kind of the scope taken over";
  // The scope is now shared by two symbols, but its owner stays the one it was made for.
  EXPECT_EQ(madeTable->owner, made);
  EXPECT_EQ(symdb_take_over_scope(root, nullptr, made, nullptr), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NULL_SYMBOL);

  // symdb_set_scope: its arguments.
  SymdbTable *newScope = scopes.keep(symdb_new_table(p, "NewScope", SYMDB_OPT_COPY));
  struct Case {
    const char *what;
    SymdbTable *table;
    const char *name;
    SymdbSymbol *symbol;
    int status;
  } cases[] = {
      {"table without name", p, nullptr, nullptr, SYMDB_NULL_NAME},
      {"name without table", nullptr, "Made", nullptr, SYMDB_NULL_TABLE},
      {"neither table nor symbol", nullptr, nullptr, nullptr, SYMDB_NULL_SYMBOL},
      {"a symbol without scope", nullptr, nullptr, symdb_add(p, "plain", nullptr, 12), SYMDB_NULL_TABLE},
      {"not found", p, "Nowhere", nullptr, SYMDB_NOT_FOUND},
      {"by name", p, "Later", nullptr, SYMDB_OK},
  };
  int word = 0;
  // The tag is set before the cases run, so the checks after them show that changing a symbol's
  // scope also drops its tag.
  symdb_set_tag(later, &word);
  EXPECT_EQ(symdb_tag(later), &word);
  // The one case that succeeds stands last: it replaces Later's table, and the failing cases
  // before it must leave everything untouched.
  for (const Case &c : cases)
    EXPECT_EQ(symdb_set_scope(c.table, c.name, c.symbol, shared, newScope, nullptr, 11, 0), c.status) << c.what;
  EXPECT_EQ(symdb_tag(later), nullptr) << "the data it stood for changed";
  EXPECT_EQ(symdb_scope_table(p, later, false), newScope);
  EXPECT_EQ(newScope->owner, later);
  // The table that was replaced loses its owner but isn't freed. It is still in the recorded list,
  // so Scopes releases it at the end.
  EXPECT_EQ(shared->owner, nullptr);
  symdb_symbol_info(later, nullptr, nullptr, &kind);
  EXPECT_EQ(kind, 11);
}

// A table of many names, entered in growing numbers: every name is found whatever its case, also
// names that share their first eight characters or end where another goes on; a name entered
// again after the table is large is offered with its homograph; hidden names and names never
// entered give nothing, and a stopping filter stops.
TEST(SymdbTree, LargeTablesAnswerAsTheirTrees) {
  Scopes scopes;
  SymdbTable *table = scopes.root("t");
  std::vector<std::string> names;
  for (int i = 0; i < 3000; i++) names.push_back("Object_Name_" + std::to_string(i));
  names.push_back("Object_N");  // ends where the others go on
  names.push_back("Obj");
  std::map<std::string, SymdbSymbol *> entered;
  for (size_t i = 0; i < names.size(); i++) {
    entered[lower(names[i])] = symdb_add(table, names[i].c_str(), nullptr, symdbtest::KIND_OBJECT);
    // Checked while the table grows, at a few sizes.
    if (i == 10 || i == 16 || i == 17 || i == 100 || i == 1000) {
      // Looks up all names entered so far, not just the newest, so a symbol lost while the table
      // grew is noticed. At i = 10 that is 11 names, and Object_Name_11 must still be missing.
      for (size_t j = 0; j <= i; j++) ASSERT_EQ(symdb_find(table, names[j].c_str(), nullptr), entered[lower(names[j])]) << names[j];
      EXPECT_EQ(symdb_find(table, ("Object_Name_" + std::to_string(i + 1)).c_str(), nullptr), nullptr);
    }
  }
  std::string fault;
  checkedHeight(table->symbols, &fault);
  EXPECT_EQ(fault, "");
  for (const std::string &n : names) {
    std::string upper = n;
    for (char &c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // Compares with the very symbol that was entered, so an answer with a similar name, such as a
    // shared beginning, would fail.
    EXPECT_EQ(symdb_find(table, upper.c_str(), nullptr), entered[lower(n)]) << n;
  }
  // Near misses: one number past the last, beginnings of names that were entered, and an entered
  // name with one more letter.
  for (const char *absent : {"Object_Name_3000", "Object_Name_", "Object_", "Object_Name_12x", "O", ""})
    EXPECT_EQ(symdb_find(table, absent, nullptr), nullptr) << absent;

  // Taken before the second symbol is added; the map isn't updated, so it keeps standing for the
  // older of the two.
  SymdbSymbol *first = entered["object_name_42"];
  SymdbSymbol *again = symdb_add(table, "OBJECT_NAME_42", nullptr, symdbtest::KIND_OBJECT);
  resetFilter({1});
  EXPECT_EQ(symdb_find(table, "object_name_42", answer), nullptr);
  // Compared as a set, since the order in which homographs are offered isn't fixed; the count
  // after it rules out repeats.
  EXPECT_EQ(std::set<SymdbSymbol *>(offered.begin(), offered.end()), (std::set<SymdbSymbol *>{first, again}));
  EXPECT_EQ(offered.size(), 2u);

  symdb_hide(entered["object_name_7"]);
  EXPECT_EQ(symdb_find(table, "Object_Name_7", nullptr), nullptr);
  symdb_unhide(entered["object_name_7"]);
  // Unhiding brings back the same symbol, so hiding must not have removed it from whatever the
  // search goes through.
  EXPECT_EQ(symdb_find(table, "Object_Name_7", nullptr), entered["object_name_7"]);
  resetFilter({2});
  EXPECT_EQ(symdb_find(table, "Object_Name_7", answer), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NOT_FOUND);
  EXPECT_EQ(offered.size(), 1u);
  resetFilter({0});
  EXPECT_EQ(symdb_find(table, "Object_Name_7", answer), entered["object_name_7"]);
  EXPECT_EQ(symdb_status(), SYMDB_OK);
}

}  // namespace
