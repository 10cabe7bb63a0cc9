// The MSVC page's contents report.
#include "gui/msvc_report.h"

#include <strings.h>

#include "analyse_c/msvc_import.h"

namespace {

const char kRule[] = "================================";

// The length test comes first so that the pointer into the name never starts before its beginning:
// for "a.dsw" the comparison begins at offset 5 - 4 = 1, while a name of three characters is
// refused without comparing.
bool endsWith(const std::string &name, const char *extension) {
  const size_t length = std::char_traits<char>::length(extension);
  return name.size() >= length && strcasecmp(name.c_str() + name.size() - length, extension) == 0;
}

// A section of items: its heading lines, then each item after the indent.
void section(std::string &out, const char **items, const std::string &heading, const std::string &indent) {
  // A null list and a list with no entries are treated alike and leave out the heading too, so the
  // report shows no empty sections.
  if (!items || !*items) return;
  out += heading;
  for (const char **item = items; *item; item++) out += indent + *item + "\n";
}

// The lists of a project (or of the single project) and its files; indent "\t" in a workspace, "" alone.
void projectLists(std::string &out, Msvc &reader, const char *configuration, const char *project,
                  const std::string &indent) {
  const std::string rule = indent + kRule + "\n";
  section(out, reader.ListDefines(configuration, nullptr, project), indent + "DEFINES\n" + rule, indent);
  // The heading starts with a line holding only the indent, which sets this section apart from the
  // one above it.
  section(out, reader.ListIncludes(configuration, nullptr, project, 1), indent + "\n" + indent + "INCLUDES\n" + rule,
          indent);
  section(out, reader.ListAutoIncludes(configuration, nullptr, project),
          indent + "\n" + indent + "AUTO INCLUDES\n" + rule, indent);
  const char **files = reader.ListFiles(configuration, project);
  if (!files || !*files) return;
  std::vector<std::string> names;
  // The names are copied before the loop below calls the reader again for each file, so the loop
  // does not depend on the array staying valid through those calls.
  for (const char **file = files; *file; file++) names.emplace_back(*file);
  out += "\n" + indent + "SOURCES\n" + rule;
  for (const std::string &file : names) {
    out += indent + file + "\n";
    const char *name = file.c_str();
    // The lists of a file are always indented by two tabs, whatever the indent of the project; the
    // same queries as above are used, now with the file name in place of null.
    section(out, reader.ListDefines(configuration, name, project),
            "\t\tFILE DEFINES\n\t\t" + std::string(kRule) + "\n", "\t\t");
    section(out, reader.ListIncludes(configuration, name, project, 1),
            "\n\t\tFILE INCLUDES\n\t\t" + std::string(kRule) + "\n", "\t\t");
    section(out, reader.ListAutoIncludes(configuration, name, project),
            "\n\t\tFILE AUTO INCLUDES\n\t\t" + std::string(kRule) + "\n", "\t\t");
  }
}

}  // namespace

bool guiMsvcIsWorkspace(const std::string &fileName) {
  return endsWith(fileName, ".dsw") || endsWith(fileName, ".vcw") || endsWith(fileName, ".sln");
}

bool guiMsvcIsProject(const std::string &fileName) {
  return endsWith(fileName, ".dsp") || endsWith(fileName, ".vcp") || endsWith(fileName, ".vcproj");
}

std::string guiMsvcContents(Msvc &reader, const char *fileName, const char *configuration) {
  // A null name becomes empty text, which matches neither kind and so gives an empty report.
  const std::string name = fileName ? fileName : "";
  std::string out;
  if (guiMsvcIsWorkspace(name)) {
    out += "Project Files\n" + std::string(kRule) + "\n";
    std::vector<std::string> projects;
    // Copied for the same reason as the file names: projectLists makes many reader calls before
    // the next project is needed.
    for (const char **project = reader.ListProjects(); project && *project; project++) projects.emplace_back(*project);
    for (const std::string &project : projects) {
      out += project + "\n";
      projectLists(out, reader, configuration, project.c_str(), "\t");
      out += "\n";
    }
  } else if (guiMsvcIsProject(name)) {
    projectLists(out, reader, configuration, nullptr, "");
  }
  return out;
}
