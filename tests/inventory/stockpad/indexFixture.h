// SPDX-License-Identifier: MIT
// A fresh, empty key index for each test, and files of inventory records in
// a scratch folder that is the working directory while the test runs.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "inventoryIndex.h"
#include "inventoryStore.h"
#include "programRunner.h"
#include "stdoutCapture.h"

namespace quilltest {

class InventoryIndexFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(funcAllocIndex());
    dir = quilltest::makeScratchDir();
    ASSERT_NE(getcwd(startDir, sizeof startDir), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }

  void TearDown() override {
    for (FILE *file : opened) fclose(file);
    free(g_arrInvNo);
    free(g_arrRecNo);
    g_arrInvNo = g_arrRecNo = NULL;
    g_numElements = 0;
    EXPECT_EQ(chdir(startDir), 0);
    quilltest::removeScratchDir(dir);
  }

  // invData.dat holding bytes, opened as the program opens it and noted as
  // about to be loaded.
  FILE *openInventory(const std::string &bytes) {
    quilltest::writeFile(path(), bytes);
    FILE *file = fopen(path().c_str(), "ab+");
    if (file == NULL) return NULL;
    opened.push_back(file);
    funcNoteFileIndexed(file);
    return file;
  }

  std::string path() const { return dir + "/invData.dat"; }

  // Records with these inventory numbers, their other fields fixed.
  static std::string records(const std::vector<int> &numbers) {
    std::string bytes;
    for (int n : numbers) {
      unsigned char record[INV_RECORD_SIZE] = {0};
      funcStoreInt32(record, n);
      bytes.append((const char *)record, INV_RECORD_SIZE);
    }
    return bytes;
  }

  std::vector<int> invNumbers() const { return std::vector<int>(g_arrInvNo, g_arrInvNo + g_numElements); }
  std::vector<int> recNumbers() const { return std::vector<int>(g_arrRecNo, g_arrRecNo + g_numElements); }

  // Sorts the index; returns the sort's trace.
  static std::string sortQuietly() {
    return quilltest::captureStdout([] { funcSortIndex(); });
  }

  std::string dir;
  char startDir[4096] = "";
  std::vector<FILE *> opened;
};

}  // namespace quilltest
