/* SPDX-License-Identifier: MIT */
#include "crewkeys.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "common/fatalEnd.h"
#include "common/fileLock.h"
#include "common/fileMessages.h"
#include "common/newOutputFile.h"
#include "keyArrays.h"
#include "personnelDefs.h"
#include "quill.h"

/* Live until the process ends. */
static TransKeyArrays g_transKeys;

/* transSK.dat, named only once every key reached it. */
static NewOutputFile g_keyOutput;

int funcBuildSortedKeyFile(void) {
  funcReportText("\nPersonnel Transaction Sorted Key File Report\n\n");

  /* A writer of the edited file finishes before the keys are taken. */
  FILE *edited;
  if (funcOpenLocked(g_EditedTransFile, "rb", FILE_LOCK_SHARED, LOCK_SAY_WAITING, &edited) != LOCK_TAKEN) edited = NULL;
  if (edited == NULL) {
    funcRemovePreviousOutput(g_SortedTransKeyFile); /* keys of an earlier batch are no keys of this one */
    funcFatalEnd(1, UNKNOWN_FILE_FORMAT, g_EditedTransFile);
  }
  const int editedFd = fileno(edited);
  if (!funcOpenNewOutput(&g_keyOutput, g_SortedTransKeyFile))
    funcFatalEnd(1, UNKNOWN_FILE_FORMAT, g_SortedTransKeyFile);

  g_transKeys.codes = funcNewKeyArray<char>();
  g_transKeys.empNos = funcNewKeyArray<int32_t>();
  g_transKeys.recNos = funcNewKeyArray<int32_t>();
  if (!funcLoadTransKeys(editedFd, &g_transKeys)) {
    funcFatalEnd(1, "\nThere were errors encountered when reading file %s, the process is terminating abnormally\n",
                 g_EditedTransFile);
  }
  funcReportText("\n");
  fclose(edited);
  funcFlushReport(); /* the sort's trace follows on stdout */

  static const char *const typeNames[] = {"char", "int", "int"};
  funcSortKeys(g_transKeys.count, 2, typeNames, 3, g_transKeys.codes, g_transKeys.empNos, g_transKeys.recNos);
  funcReportPrintf("Records read and sorted: %d\n", g_transKeys.count);

  int lost = funcWriteKeyFile(fileno(g_keyOutput.stream), &g_transKeys);
  if (lost >= 0) funcDiscardNewOutput(&g_keyOutput);
  /* The keys are written, but none is on the disk when the file cannot get there. */
  else if (!funcPublishNewOutput(&g_keyOutput))
    lost = 0;
  if (lost >= 0)
    funcFatalEnd(104, "\nError 104: Unable to write record %d to file , abnormally terminating process  . . . \n",
                 lost);
  funcReportPrintf("Records written to file: %d\n", g_transKeys.count);
  return 0;
}
