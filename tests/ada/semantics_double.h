// A recording double of the semantic analysis's services to the resolver, backed by the real
// model: references, calls and relations are made with the model's constructors in the store the
// double is given, placeholders are entered into the scopes, the name builders build plain names
// of kinds 3 and 4 (or answer the status a test scripts), and every call is logged with its
// arguments. Made, it is installed with adaResolveServicesSet; gone, the defaults are back.
//
//   AdaSemanticsDouble dec(model.al);
//   dec.linkParams = 1;
//   ... the resolver's calls ...
//   EXPECT_EQ(dec.log, (std::vector<std::string>{"decLinkParams"}));
#pragma once
#include <string>
#include <vector>

#include "ada/resolve/resolve_services.h"

struct ALDatabase;

struct AdaSemanticsDouble {
  ALDatabase *al;
  // "decRefAdd <context> <target> <line>:<column> <kind>": a handle or declaration by its name (the
  // symbol's, else the declaration's long name), "null" for none; a list as list/<count>.
  std::vector<std::string> log;
  int linkParams = 0;           // what decLinkParams answers; decParamLinksAdd records while it is on
  int idxedStatus = 0;          // non-zero: expNameIdxedCmpon fails with it
  int selectedStatus = 0;       // non-zero: expNameSelectedCmpon fails with it
  std::vector<AcDeclRef *> references;  // every reference record made, in order

  explicit AdaSemanticsDouble(ALDatabase *store);
  ~AdaSemanticsDouble();
  AdaSemanticsDouble(const AdaSemanticsDouble &) = delete;
  AdaSemanticsDouble &operator=(const AdaSemanticsDouble &) = delete;
};
