#pragma once
// A test that runs with a scratch folder of its own as the current folder, where the
// game keeps its settings file, so that each test starts from no progress at all.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"

class CInTempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.IsValid());
    ASSERT_TRUE(m_inside.Entered());
  }
  std::string Path() const { return m_folder.File("Setting.ini"); }

  CTempFolder m_folder;
  CCurrentFolder m_inside{m_folder.Path()};
};
