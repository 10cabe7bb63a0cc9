// A temporary install home for the view files of a test: write
// conf/qorvex/configs/<name> and reload the views of the open database.
//
//   ViewHome home;
//   home.write("c.cfg", "Tree VIEW \"X\" { StartEntity: c function; }");
//   DbFixture db(3);
//   EXPECT_EQ(home.reload(), 0);
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/zothome.h"
#include "qgraph/view_reader.h"
#include "tests/base/test_support.h"

class ViewHome {
 public:
  ViewHome() {
    std::filesystem::create_directories(configs());
    zothomeSet(dir_.path().c_str());
  }
  ~ViewHome() { configForgetLanguages(); }
  ViewHome(const ViewHome &) = delete;
  ViewHome &operator=(const ViewHome &) = delete;

  std::string configs() const { return dir_.at("conf/qorvex/configs"); }
  std::string path(const std::string &name) const { return configs() + "/" + name; }  // as messages name it
  void write(const std::string &name, const std::string &text) const { std::ofstream(path(name)) << text; }
  void remove(const std::string &name) const { std::filesystem::remove(path(name)); }
  // Copies the shipped view files of the build tree, which is an install home.
  void writeShipped() const {
    std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    for (const auto &entry : std::filesystem::directory_iterator(build / "conf/qorvex/configs"))
      std::filesystem::copy_file(entry.path(), path(entry.path().filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // Reads the view files again for the open database's languages.
  int reload() const {
    configForgetLanguages();
    return configLoadForLanguages();
  }

 private:
  TempDir dir_;
};
