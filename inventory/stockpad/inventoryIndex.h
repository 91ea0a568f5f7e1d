/* SPDX-License-Identifier: MIT */
/* The key index of invData.dat: parallel arrays of inventory numbers and
   record numbers, kept sorted by inventory number between operations. */
#ifndef STOCKPAD_INVENTORY_INDEX_H
#define STOCKPAD_INVENTORY_INDEX_H

#include <stdio.h>

extern int *g_arrInvNo;
extern int *g_arrRecNo;
extern int g_numElements; /* entries in use: the number of records in the file */

/* Results of funcLoadIMKeys besides the record count. */
enum {
  LOAD_READ_ERROR = -1,
  LOAD_OUT_OF_MEMORY = -2,
};

/* Allocates the empty index with room for 3 entries. Returns 1, or 0 when
   memory cannot be had. */
int funcAllocIndex(void);

/* Appends an entry at position g_numElements, growing the arrays by 3 entries
   when they are full. Returns 1, or 0 when memory cannot be had. */
int funcAddIndexEntry(int invNo, int recNo);

/* Reads the whole records of file from its current position and enters them
   in file order; a shorter remainder at the end is ignored. Returns the
   number of records, LOAD_READ_ERROR or LOAD_OUT_OF_MEMORY. */
int funcLoadIMKeys(FILE *file);

/* Sorts the index by inventory number when it holds more than one entry
   (the sort writes its trace to standard output). Returns 1 when it sorted. */
int funcSortIndex(void);

/* Sorts the index as funcSortIndex does, without a trace: by inventory
   number, equal numbers in file order. Returns 0 when memory cannot be had. */
int funcSortIndexQuietly(void);

/* 1 when x is in the index, else 0. */
int binarySearch(int x);

/* 1 when invNo is already on file. */
int funcCheckDup(int invNo);

#endif
