// Visual C++ project import: Visual C++ 6 workspaces and projects (.dsw,
// .vcw, .dsp, .vcp) and Visual C++ 7 solutions and projects (.sln, .vcproj)
// read into projects, configurations and per-file settings; list queries on
// them; and the synchronisation that keeps the analysis project's files,
// definitions, include directories and forced includes in step with the
// Visual C++ project it names. The files are only read.
//
// Paths in these files are written with '\': it is read as a separator in
// paths (sources, include directories, forced includes), never in
// definitions. A path that begins with '\' or '/' is absolute; one with a
// drive letter is kept as written. Names compare without letter case, as the
// projects come from Windows.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct NoCaseLess {
  bool operator()(const std::string &a, const std::string &b) const;
};

class MsvcProject {
 public:
  explicit MsvcProject(const std::string &fileName);
  virtual ~MsvcProject() = default;
  virtual std::string ConfigurationName(const std::string &name) const { return name; }

  const char *AddFile(const std::string &name);  // null when the extension is not a C/C++ one
  const char *AddConfiguration(const std::string &name);
  void AddDefine(const std::string &value, const std::string &configuration, const char *file);
  void AddInclude(const std::string &value, const std::string &configuration, const char *file);
  void AddAutoInclude(const std::string &value, const std::string &configuration, const char *file);
  void SetDefines(const std::string &text, const std::string &configuration, const char *file);
  void SetIncludes(const std::string &text, const std::string &configuration, const char *file);
  void SetExclude(const std::string &configuration, const std::string &file);
  int CheckExclude(const std::string &configuration, const std::string &file) const;
  void SetDefaultConfiguration(const char *name);

  // Lists of one configuration (null: the default) and file (null: the project level).
  std::vector<std::string> Files(const char *configuration) const;
  std::vector<std::string> Defines(const char *configuration, const char *file) const;
  std::vector<std::string> Includes(const char *configuration, const char *file) const;
  std::vector<std::string> AutoIncludes(const char *configuration, const char *file) const;
  bool HasConfiguration(const char *configuration) const;

  std::string name;       // the project file's absolute name
  std::string directory;  // its folder
  std::string defaultConfiguration;
  std::map<std::string, int, NoCaseLess> configurations;
  std::map<std::string, int, NoCaseLess> files;
  std::map<std::string, int, NoCaseLess> exclusions;
  std::map<std::string, std::string> defines;
  std::map<std::string, std::string, NoCaseLess> includes;
  std::map<std::string, std::string, NoCaseLess> autoIncludes;
  // The directory, made absolute against the project's folder ("$(" references kept).
  std::string AbsolutePath(const std::string &value) const;

 private:
  std::string key(const std::string &configuration, const char *file) const;
  std::vector<std::string> paths(const std::map<std::string, std::string, NoCaseLess> &table,
                                 const std::string &configuration, const char *file) const;
};

class Msvc6 : public MsvcProject {
 public:
  using MsvcProject::MsvcProject;
  std::string ConfigurationName(const std::string &name) const override;  // the text after " - "
};

class Msvc7 : public MsvcProject {
 public:
  Msvc7(const std::string &fileName, const std::string &solution) : MsvcProject(fileName), solution(solution) {}
  std::string Expand(const std::string &value, const std::string &configuration, const char *file) const;
  std::string solution;  // the solution's name, or the project's own when opened alone
};

class Msvc {
 public:
  explicit Msvc(const char *fileName);
  ~Msvc() = default;

  // Null-terminated arrays kept until the next call of the same operation.
  const char **ListProjects();
  const char **ListConfigurations(const char *project);
  const char **ListFiles(const char *configuration, const char *project);
  const char **ListDefines(const char *configuration, const char *file, const char *project);
  const char **ListIncludes(const char *configuration, const char *file, const char *project, int expand);
  const char **ListAutoIncludes(const char *configuration, const char *file, const char *project);

  std::vector<std::unique_ptr<MsvcProject>> projects;
  std::string unreadable;  // the first file that could not be read, "" when none

 private:
  struct Result {
    std::vector<std::string> texts;
    std::vector<const char *> pointers;
    const char **Set(std::vector<std::string> values);
  };
  void Parse(const std::string &fileName, const std::string &solution);
  void ParseWorkspace(const std::string &fileName);
  void ParseSolution(const std::string &fileName);
  void ParseProject6(const std::string &fileName);
  void ParseProject7(const std::string &fileName, const std::string &solution);
  std::vector<MsvcProject *> chosen(const char *project);
  Result projects_, configurations_, files_, defines_, includes_, autoIncludes_;
};

// The name made absolute (relative to base's folder, else the current folder), normalised, as on disk.
std::string CleanFilename(const std::string &name, const char *base);

int qorcSyncMsvc();                 // 1 when the project settings changed
int qorcUnsyncMsvc(int keepFiles);  // removes what the synchronisation recorded; 0
