// Reference walks behind the object-oriented metrics of every language: the
// distinct targets of an entity's references, the members a file or class
// defines, the class closure over base references, the inheritance depth,
// coupling between classes and lack of cohesion. Filter texts are kind
// filters; a null text, or one that selects no kind, does not restrict.
// Every walk keeps visited sets, so cycles of references end it.
#pragma once

#include <vector>

struct QdbEntity;

// The distinct targets, in first-met order, of the entity's references of refKinds to entities of targetKinds.
int qdb_mTargets(QdbEntity *entity, const char *refKinds, const char *targetKinds, std::vector<QdbEntity *> *out);
int qdb_mTargetCount(QdbEntity *entity, const char *refKinds, const char *targetKinds);
// The same over every reference that lies in a file entity (none for another entity).
int qdb_mFileTargets(QdbEntity *file, const char *refKinds, const char *targetKinds, std::vector<QdbEntity *> *out);

// The class and every class reachable through baseKinds references, each once, breadth first.
int qdb_mClassClosure(QdbEntity *entity, const char *baseKinds, std::vector<QdbEntity *> *closure);
// The longest chain of baseKinds references that visits no class twice; 0 without bases.
int qdb_mInheritanceDepth(QdbEntity *entity, const char *baseKinds);

// The texts of a coupling count (the C/C++ ones are in metrics_c.cpp).
struct QdbCouplingRules {
  const char *baseKinds;     // class closure, left out of the count
  const char *declareKinds;  // members and scope walk
  const char *memberKinds;   // first scope: the class's members
  const char *useKinds;      // references that couple
  const char *classKinds;    // what counts as a class
  const char *typedKinds;    // "typed": the reference that gives an entity's type
};
// Distinct classes outside the closure that the class's scope uses; the abort poll may cut it short.
int qdb_mCoupledClasses(QdbEntity *entity, const QdbCouplingRules *rules);

// (1 - U / (|data| * |methods|)) * 100, U the uses of each data member by the methods; 0 when either is empty.
double qdb_mLackOfCohesion(const std::vector<QdbEntity *> &data, const std::vector<QdbEntity *> &methods,
                           const char *useKinds, const char *useTargetKinds);
