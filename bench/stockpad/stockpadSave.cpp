// SPDX-License-Identifier: MIT
// One stockpad save in a process of its own, for bench/stockpad.sh:
//   stockpadSave make COUNT   writes invData.dat of COUNT records numbered
//                             2, 4, ..., 2 * COUNT, in order
//   stockpadSave insert       one save over that file through the program's
//                             store step and sort (trace on standard output)
//   stockpadSave fullsort     the same save with the index sorted whole, as
//                             every save did before the sort inserted a new
//                             key: the new entry is put first, so the sort
//                             cannot insert it
// A save leaves the file as it found it, ready for the next round.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "inventoryIndex.h"
#include "inventoryStore.h"

namespace {

void funcSetItem(int invNo) {
  memset(&invRec, 0, sizeof invRec);
  invRec.invNo = invNo;
  strcpy(invRec.description, "benchmark item");
  invRec.quantity = invNo % 97 + 1;
  invRec.cost = 1.25f;
  invRec.unit = 1;
}

int funcMake(int count) {
  FILE *file = fopen(INVENTORY_FILE_NAME, "wb");
  if (file == NULL) return 1;
  unsigned char record[INV_RECORD_SIZE];
  for (int i = 1; i <= count; i++) {
    funcSetItem(2 * i);
    funcBuildRecord(record);
    if (fwrite(record, sizeof record, 1, file) != 1) return 1;
  }
  return fclose(file) == 0 ? 0 : 1;
}

// The entry at the end of the index moved to its start.
void funcMoveLastEntryFirst(void) {
  const int last = g_numElements - 1;
  const int invNo = g_arrInvNo[last], recNo = g_arrRecNo[last];
  memmove(g_arrInvNo + 1, g_arrInvNo, (size_t)last * sizeof(int));
  memmove(g_arrRecNo + 1, g_arrRecNo, (size_t)last * sizeof(int));
  g_arrInvNo[0] = invNo;
  g_arrRecNo[0] = recNo;
}

int funcSave(bool fullSort) {
  FILE *file = fopen(INVENTORY_FILE_NAME, "ab+");
  if (file == NULL || fseek(file, 0, SEEK_END) != 0) return 1;
  const long size = ftell(file);
  const int count = (int)(size / INV_RECORD_SIZE);
  // The index as start-up leaves it, with the room it has grown to (whole
  // steps of 3 entries); the file is in order, so no sort is needed.
  const size_t room = ((size_t)count / 3 + 1) * 3;
  g_arrInvNo = (int *)malloc(room * sizeof(int));
  g_arrRecNo = (int *)malloc(room * sizeof(int));
  if (g_arrInvNo == NULL || g_arrRecNo == NULL) return 1;
  for (int i = 0; i < count; i++) {
    g_arrInvNo[i] = 2 * (i + 1);
    g_arrRecNo[i] = i;
  }
  g_numElements = count;
  funcNoteFileIndexed(file);
  funcSetItem(count + (count % 2 == 0 ? 1 : 0));  // odd: new, in the middle
  // The store step sorts the index once the record is on disk.
  const StoreNotices notices = {NULL, fullSort ? funcMoveLastEntryFirst : NULL, NULL};
  if (funcStoreRecord(file, &notices) != STORE_ADDED) return 1;
  return ftruncate(fileno(file), size) == 0 && fclose(file) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && strcmp(argv[1], "make") == 0) return funcMake(atoi(argv[2]));
  if (argc == 2 && strcmp(argv[1], "insert") == 0) return funcSave(false);
  if (argc == 2 && strcmp(argv[1], "fullsort") == 0) return funcSave(true);
  fputs("usage: stockpadSave make COUNT | insert | fullsort\n", stderr);
  return 2;
}
