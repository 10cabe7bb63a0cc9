// The dump of an analysis database: every stored file record (or those
// named) with its file-entities, their texts and parents, and their stored
// references, in an order that does not depend on how the records were
// written. It is qorc's "-dump" output and the form of the analysers'
// golden files.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The dump of the open database to out; names (looked up by name, else by short file name) limit
// it to their records. Nothing without a database or without records.
void qorcDump(FILE *out, const std::vector<std::string> &names);
// The same as text.
std::string qorcDumpText(const std::vector<std::string> &names = {});
