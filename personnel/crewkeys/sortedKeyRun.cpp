#include "crewkeys.h"

#include <stdio.h>

#include "common/fatalEnd.h"
#include "keyArrays.h"
#include "personnelDefs.h"
#include "quill.h"

/* Live until the process ends. */
static TransKeyArrays g_transKeys;

int funcBuildSortedKeyFile(void) {
  puts("\nPersonnel Transaction Sorted Key File Report\n");

  FILE *editedFile = fopen(g_EditedTransFile, "rb");
  if (editedFile == NULL) funcFatalEnd(1, "file %s is unknown", g_EditedTransFile);
  FILE *keyFile = fopen(g_SortedTransKeyFile, "wb");
  if (keyFile == NULL) funcFatalEnd(1, "file %s is unknown", g_SortedTransKeyFile);

  g_transKeys.codes = funcNewKeyArray<char>();
  g_transKeys.empNos = funcNewKeyArray<int32_t>();
  g_transKeys.recNos = funcNewKeyArray<int32_t>();
  if (!funcLoadTransKeys(editedFile, &g_transKeys))
    funcFatalEnd(1, "\nThere were errors encountered when reading file %s, the process is terminating abnormally\n",
                 g_EditedTransFile);
  putchar('\n');
  fclose(editedFile);

  static const char *const typeNames[] = {"char", "int", "int"};
  funcSortKeys(g_transKeys.count, 2, typeNames, 3, g_transKeys.codes, g_transKeys.empNos, g_transKeys.recNos);
  printf("Records read and sorted: %d\n", g_transKeys.count);

  const int lost = funcWriteKeyFile(keyFile, &g_transKeys);
  if (lost >= 0)
    funcFatalEnd(104, "\nError 104: Unable to write record %d to file , abnormally terminating process  . . . \n",
                 lost);
  printf("Records written to file: %d\n", g_transKeys.count);
  return 0;
}
