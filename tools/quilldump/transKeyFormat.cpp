/* SPDX-License-Identifier: MIT */
/* transSK.dat, as crewkeys writes it: in key order, and each key naming a
   record of the edited file beside it. */
#include <string.h>
#include <sys/stat.h>

#include <iterator>
#include <string>

#include "dataFile.h"
#include "fieldValue.h"
#include "personnelRecords.h"
#include "problemReport.h"
#include "transactionRules.h"

static const FieldRule g_transKeyRules[] = {
    {"transCode", RULE_ONE_OF, false, "acd", 0, 0},
    {"empNo", RULE_RANGE, false, NULL, MIN_EMP_NO, MAX_EMP_NO},
};

static void funcStartKeyCheck(const char *path);
static void funcCheckKey(const unsigned char *record, long recordNumber);
static RunStatus funcFinishKeyCheck(void);

static const RecordCheckHooks g_transKeyHooks = {funcStartKeyCheck, funcCheckKey, funcFinishKeyCheck};

const DataFormat g_transKeyFormat = {
    g_SortedTransKeyFile,
    READ_REPLACED,
    TRANS_KEY_RECORD_SIZE,
    g_transKeyLayout,
    (int)std::size(g_transKeyLayout),
    g_transKeyRules,
    (int)std::size(g_transKeyRules),
    &g_transKeyHooks,
    NULL,
};

static struct {
  const char *path;
  /* The key fields in order of significance, then the record number. */
  const FieldLayout *code, *empNo, *recNo;
  unsigned char previous[TRANS_KEY_RECORD_SIZE];
  /* The edited file beside the key file, when it is there and opened; its
     records are read where the keys name them. */
  std::string editedPath;
  StructDataReader edited;
  long editedCount;
  bool editedOpen;
  RunStatus editedStatus;
  const FieldLayout *editedCode, *editedEmpNo;
} g_keyCheck;

/* Opens the edited file beside the key file, once its writer is done. */
static void funcStartKeyCheck(const char *path) {
  g_keyCheck.path = path;
  g_keyCheck.code = funcFindField(&g_transKeyFormat, "transCode");
  g_keyCheck.empNo = funcFindField(&g_transKeyFormat, "empNo");
  g_keyCheck.recNo = funcFindField(&g_transKeyFormat, "recNo");
  g_keyCheck.editedCode = funcFindField(&g_editedTransFormat, "transCode");
  g_keyCheck.editedEmpNo = funcFindField(&g_editedTransFormat, "empNo");
  const char *slash = strrchr(path, '/');
  g_keyCheck.editedPath = std::string(path, slash != NULL ? (size_t)(slash - path + 1) : 0) + g_EditedTransFile;
  g_keyCheck.editedOpen = false;
  g_keyCheck.editedStatus = RUN_CLEAN;
  struct stat status;
  if (strcmp(path, STANDARD_INPUT_NAME) == 0 || stat(g_keyCheck.editedPath.c_str(), &status) != 0) return;
  g_keyCheck.editedStatus = funcOpenDataFile(g_keyCheck.editedPath.c_str(), &g_editedTransFormat, &g_keyCheck.edited);
  g_keyCheck.editedOpen = g_keyCheck.editedStatus == RUN_CLEAN;
  if (g_keyCheck.editedOpen) g_keyCheck.editedCount = funcRecordCount(&g_keyCheck.edited);
}

/* The key field in which record sorts before the key before it, or NULL. */
static const FieldLayout *funcOutOfOrderField(const unsigned char *record) {
  const unsigned char *previous = g_keyCheck.previous;
  const signed char code = (signed char)funcFieldByte(g_keyCheck.code, record);
  const signed char previousCode = (signed char)funcFieldByte(g_keyCheck.code, previous);
  if (code != previousCode) return code < previousCode ? g_keyCheck.code : NULL;
  for (const FieldLayout *field : {g_keyCheck.empNo, g_keyCheck.recNo}) {
    int32_t value = funcFieldInt32(field, record), previousValue = funcFieldInt32(field, previous);
    if (value != previousValue) return value < previousValue ? field : NULL;
  }
  return NULL;
}

/* The edited record that the key names holds its code and employee number. */
static void funcCheckNamedRecord(const unsigned char *record, long recordNumber) {
  const int32_t recNo = funcFieldInt32(g_keyCheck.recNo, record);
  const char *editedName = g_keyCheck.editedPath.c_str();
  const long editedCount = g_keyCheck.editedCount;
  if (recNo < 0 || recNo >= editedCount) {
    funcReportProblem(g_keyCheck.path, recordNumber, g_keyCheck.recNo->name,
                      "%d names no record of %s, which holds %ld", (int)recNo, editedName, editedCount);
    return;
  }
  unsigned char edited[EDITED_TRANS_RECORD_SIZE];
  if (!funcReadRecordAt(&g_keyCheck.edited, recNo, edited)) {
    /* The keys are checked on their own from here on. */
    g_keyCheck.editedStatus = RUN_TROUBLE;
    funcCloseDataFile(&g_keyCheck.edited);
    g_keyCheck.editedOpen = false;
    return;
  }
  const unsigned char code = funcFieldByte(g_keyCheck.code, record);
  const unsigned char editedCode = funcFieldByte(g_keyCheck.editedCode, edited);
  if (code != editedCode) {
    char shown[8], editedShown[8];
    funcShowByte(code, &shown);
    funcShowByte(editedCode, &editedShown);
    funcReportProblem(g_keyCheck.path, recordNumber, g_keyCheck.code->name, "%s, but recNo %d of %s holds %s", shown,
                      (int)recNo, editedName, editedShown);
  }
  const int32_t empNo = funcFieldInt32(g_keyCheck.empNo, record);
  const int32_t editedEmpNo = funcFieldInt32(g_keyCheck.editedEmpNo, edited);
  if (empNo != editedEmpNo) {
    funcReportProblem(g_keyCheck.path, recordNumber, g_keyCheck.empNo->name, "%d, but recNo %d of %s holds %d",
                      (int)empNo, (int)recNo, editedName, (int)editedEmpNo);
  }
}

static void funcCheckKey(const unsigned char *record, long recordNumber) {
  if (recordNumber > 1) {
    const FieldLayout *field = funcOutOfOrderField(record);
    if (field != NULL) funcReportProblem(g_keyCheck.path, recordNumber, field->name, "out of key order");
  }
  memcpy(g_keyCheck.previous, record, sizeof g_keyCheck.previous);
  if (g_keyCheck.editedOpen) funcCheckNamedRecord(record, recordNumber);
}

static RunStatus funcFinishKeyCheck(void) {
  if (g_keyCheck.editedOpen) funcCloseDataFile(&g_keyCheck.edited);
  g_keyCheck.editedOpen = false;
  return g_keyCheck.editedStatus;
}
