// Using-directives and using-declarations: what they make visible, in the
// file, through other namespaces' directives and from headers, and that a
// namespace named in a kept entity's directive outlives its unit.
#include <string>

#include "tests/analyse_c/recorder_fixture.h"

namespace {

using Using = Recorder;

DeclEntity *found(const char *name) { return decl_lookup(nullptr, nullptr, name, nullptr, 0, 0); }

void namespaceWith(DeclFile *f, int line, const char *ns, const char *member) {
  declEntityNamespaceBegin(ids(f, line, ns));
  declEntityVariable(ids(f, line + 1, member), ids(f, line + 1, "int", 20), nullptr, DR_DEFINITION, nullptr);
  declEntityNamespaceEnd(line + 2, 0);
}

TEST_F(Using, DirectiveMakesTheNamespacesNamesVisibleTransitively) {
  DeclFile *m = begin();
  namespaceWith(m, 1, "M", "w");
  declEntityNamespaceBegin(ids(m, 4, "N"));
  declRefUsingDirective(ids(m, 5, "M", 16));
  declEntityNamespaceEnd(6, 0);
  EXPECT_EQ(found("w"), nullptr);
  DeclEntity *n = declRefUsingDirective(ids(m, 7, "N", 16));
  ASSERT_NE(n, nullptr);
  DeclEntity *w = found("w");
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->parent->name, "M");
  EXPECT_TRUE(hasRef(m, "Using m.cpp -> N"));
  declCodeFileEnd();
}

TEST_F(Using, DirectiveInAHeaderStaysInForceInItsIncluder) {
  DeclFile *m = begin();
  namespaceWith(m, 1, "N", "v");
  DeclFile *h = include("/src/h.h", 4);
  ASSERT_NE(h, nullptr);
  declRefUsingDirective(ids(h, 1, "N", 16));
  declIncludeFileEnd();
  DeclEntity *v = found("v");
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->parent->name, "N");
  declCodeFileEnd();
}

TEST_F(Using, DeclarationEntersEveryEntityOfTheNameFoundInTheScopeOrItsBases) {
  DeclFile *m = begin();
  classBegin(m, 1, "Base");
  declare(m, 2, "b", "void", "void");
  declare(m, 3, "b", "void", "int");
  declEntityClassEnd(4, 0);
  classBegin(m, 5, "A");
  declRefId(DR_PUBLIC_BASE, DK_CLASS, ids(m, 5, "Base", 12), nullptr, 0, 1);
  declEntityClassEnd(6, 0);
  DeclEntity *c = classBegin(m, 7, "C");
  DeclEntity *first = declRefUsingDeclaration(ids(m, 8, "A::b", 8));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(c->members, nullptr);
  const DeclTable::Ring *ring = c->members->find("b");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->size(), 2u);
  EXPECT_TRUE(hasRef(m, "DeclarationUsing C -> b"));
  declEntityClassEnd(9, 0);
  declCodeFileEnd();
}

// A header's namespace reopened in the main file names a namespace of the main file: the next unit
// walks the kept namespace's using list, which must not lead to a freed entity (AddressSanitizer).
TEST_F(Using, NamespaceOfAMainFileNamedByAKeptNamespaceOutlivesItsUnit) {
  declSetCacheInclude(1);
  DeclFile *m = begin("/src/a.cpp");
  DeclFile *h = include("/src/h.h");
  ASSERT_NE(h, nullptr);
  declEntityNamespaceBegin(ids(h, 1, "H"));
  declEntityNamespaceEnd(2, 0);
  declIncludeFileEnd();
  namespaceWith(m, 3, "Local", "q");
  declEntityNamespaceBegin(ids(m, 6, "H"));
  declRefUsingDirective(ids(m, 7, "Local", 16));
  declEntityNamespaceEnd(8, 0);
  declCodeFileEnd();

  DeclFile *b = begin("/src/b.cpp");
  EXPECT_EQ(include("/src/h.h"), nullptr);  // cached
  declEntityNamespaceBegin(ids(b, 2, "H"));
  DeclEntity *q = found("q");
  declEntityNamespaceEnd(3, 0);
  EXPECT_NE(q, nullptr);
  declCodeFileEnd();
}

}  // namespace
