// The semantic analysis's test bench: an analysis run started as the Ada driver starts one before
// its first file (the layers started, the store, the scopes with the mini Standard, the resolver,
// the attribute module and the semantic modules through expInit, library "application"), in the
// temporary folder of an Ada 95 database, and ended in the driver's order.
//
//   AdaAnalysis a;
//   a.parse({{"p.ads", "package P is X : Integer; end P;"}});
//   AcDeclEntity *x = a.decl("P.X");
//   EXPECT_EQ(a.pendingRefs(x), ...);
//   a.write();                          // then dbEntity("X") and the query interface
//
// parse() runs the real scanner and parser over each text as the driver runs its files, with the
// semantic report mode on; every message the reporter sends is kept in messages.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "ada/library/asym.h"
#include "ada/semantics/semantic_services.h"
#include "tests/ada/mini_standard.h"
#include "tests/qdb/db_fixture.h"

struct AdaSource {
  std::string name;  // below the database's folder
  std::string text;
};

struct AdaMessage {
  int code;
  std::string text;
  int line;
  bool operator==(const AdaMessage &) const = default;
};
std::ostream &operator<<(std::ostream &out, const AdaMessage &m);

// A pending reference of the model: its kind as the writer names it ("" when it writes none), the
// long names of source and target, and its position.
struct AdaPendingRef {
  std::string kind, from, to;
  uint32_t line;
  int column;
  bool operator==(const AdaPendingRef &) const = default;
};
std::ostream &operator<<(std::ostream &out, const AdaPendingRef &r);

// A reference read back from the database: kind, the long names of its entity and of its target,
// and its position (the database counts columns from 0, the model from 1).
struct AdaDbRef {
  std::string kind, from, to;
  int line, column;
  bool operator==(const AdaDbRef &) const = default;
};
std::ostream &operator<<(std::ostream &out, const AdaDbRef &r);

// One record of an analysed unit, as the front-end seam's double keeps it: the unit's name, its
// parent text ("" for none), the key kind (1 body, 3 spec, 4 spec and body), the unit's handle and
// the scanner's line when it was recorded.
struct AdaParseCount {
  std::string name, parent;
  int keyKind;
  AcDeclEntity *unit;
  int line;
  bool operator==(const AdaParseCount &) const = default;
};
std::ostream &operator<<(std::ostream &out, const AdaParseCount &c);

// Which predefined library a bench starts from: the made mini Standard, or the build tree's Ada 95
// library analysed from its sources as the driver analyses library "Standard".
enum class AdaStandardKind { made, analysed };
std::ostream &operator<<(std::ostream &out, AdaStandardKind kind);
// A test parameter's name for it ("Made", "Analysed").
std::string adaStandardName(AdaStandardKind kind);

struct AdaAnalysis {
  DbFixture db{QDB_CODE_ADA95};
  AdaMiniStandard standard;
  AdaModelBuilder &model = standard.model;
  ALDatabase *al = standard.model.al;
  ASYMHandle library{};
  std::vector<AdaMessage> messages;
  std::vector<ASYMHandle> compilations;  // parsed and not yet written, in order
  std::vector<AdaParseCount> parseCounts;  // every adadecrParseCount call, in order

  // The mini Standard's variant; with {.none = true} none: parseLibrary() analyses the installed library.
  explicit AdaAnalysis(AdaMiniStandardOptions options = {});
  // Analysed: the library parsed first, its compilations kept to be written with the others, and
  // its messages and records of analysed units left out of messages and parseCounts.
  explicit AdaAnalysis(AdaStandardKind kind);
  ~AdaAnalysis();
  AdaAnalysis(const AdaAnalysis &) = delete;
  AdaAnalysis &operator=(const AdaAnalysis &) = delete;

  // Writes each text into the folder and parses it; the compilations of the texts, in order.
  std::vector<ASYMHandle> parse(std::initializer_list<AdaSource> sources);
  ASYMHandle parseFile(const std::string &file);  // a file read in place
  // The predefined library of the build tree (version 1 Ada 83, 2 Ada 95), parsed in the order the
  // driver takes it: Standard, System, Ada, then the rest by name.
  std::vector<ASYMHandle> parseLibrary(int version);
  // The compilation's name for a file of the folder, as the model keeps it.
  std::string path(const std::string &name) const { return db.path(name); }

  // A declaration of the store by long name (case ignored), or null.
  AcDeclEntity *decl(const char *longName) const;
  std::vector<AdaPendingRef> pendingRefs(const AcDeclEntity *d) const;

  // Writes the compilations (the parsed ones when none are given) in one update, then cleans their
  // units up as the driver does.
  void write(std::vector<AcDeclEntity *> units = {});

 private:
  const AdaSemanticServices *frontServices = nullptr;  // in force before the bench, given back at its end
};

// A library package P (p.ads, at line 1) made by the builders, with its scope: where most fixtures that
// build declarations by hand start.
struct AdaPackageP {
  AdaAnalysis a;
  AdaModelBuilder &m = a.model;
  AdaScopeBuilder &s = a.standard.scopes;
  const AdaStandard &std = m.standard();
  AcDeclEntity *p = m.packageSpec(m.unit(a.path("p.ads").c_str()), "P", {1, 9});
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
};

// Tests of parsed texts run against both Standards: TEST_P over this, named by adaStandardParamName.
inline auto adaBothStandards() { return testing::Values(AdaStandardKind::made, AdaStandardKind::analysed); }
inline std::string adaStandardParamName(const testing::TestParamInfo<AdaStandardKind> &info) {
  return adaStandardName(info.param);
}

// Integer of the Standard in force (the made one or the analysed one).
AcDeclEntity *adaInteger();

// The files of the build tree's predefined library, in the order parseLibrary takes them.
std::vector<std::string> adaLibraryFiles(int version);

// The references of the database entity with that name (and kind), of a reference kind (all when
// null), in stored order.
std::vector<AdaDbRef> dbRefs(const char *entity, const char *refKind = nullptr, const char *entityKind = nullptr);

// The targets of a declaration's relations of a code (not its pending references), in order.
std::vector<AcDeclEntity *> adaRelated(const AcDeclEntity *d, int32_t code);
// The values of a declaration's properties of that name, in the order added.
std::vector<std::string> adaProperties(const AcDeclEntity *d, const char *name);
// The messages of the semantic report mode (codes 12 and 13), in order.
std::vector<AdaMessage> adaSemanticMessages(const AdaAnalysis &a);
