// Multi-language resource store: named resources of the project and of each
// source file, kept in the database's settings block of type 3.
#pragma once

namespace Qdb {
struct Project {
  static int Read();   // 0; 1 block unreadable; 3 no database; 4 no block (the store is empty)
  static int Write();  // 0; 1 the block store said corrupt; 2 nothing to write; 3 no store or database; 5 failed
};
}  // namespace Qdb
