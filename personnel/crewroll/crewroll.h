/* SPDX-License-Identifier: MIT */
/* crewroll: lists personnelMaster.dat in employee-number order. */
#ifndef CREWROLL_H
#define CREWROLL_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "common/reportLine.h"
#include "fileImage.h"
#include "personnelRecords.h"

enum { LISTING_COLUMN_COUNT = MF_COUNT };

/* One field of the master record as the listing shows it; its place and
   length in the record come from g_masterLayout. type: c character,
   i integer, s text, f float, n telephone, d date, t time. */
struct ListingColumn {
  const char *caption;
  int shownWidth; /* minimum, right-aligned */
  char type;
};

extern const ListingColumn g_listingColumns[LISTING_COLUMN_COUNT];

/* Whether the listing carries its colour codes: not when the environment
   variable NO_COLOR is set and not empty. */
extern bool g_listingInColour;
void funcChooseListingColours(void);

/* The listing goes to standard output in large blocks: writes what waits. */
void funcFlushListing(void);

/* Prints the title and the caption block. */
void funcPrintPageHeader(void);

/* The value of column of a raw master record as its format shows it,
   without the blanks before and after it, in out (CELL_TEXT_SIZE bytes);
   returns its length. */
enum { CELL_TEXT_SIZE = 64 }; /* the longest value: a float near its maximum with 2 decimals */
size_t funcRecordCellValue(int column, const unsigned char *record, char *out);

/* The room that one block of the listing may take: the caption block's
   three lines, or a record number and the blank record block with every
   value as wide as a value can be. */
enum {
  RECORD_TEMPLATE_SIZE = 512,
  RECORD_BLOCK_ROOM =
      (int)RECORD_TEMPLATE_SIZE + (int)REPORT_LINE_SIZE + (int)LISTING_COLUMN_COUNT * (int)CELL_TEXT_SIZE,
};

/* Lays out the record blocks for the colours chosen (the page header does
   it): the blank block, and where each value goes in it. */
void funcLayOutRecordBlocks(void);

/* Writes "record number" with position (1-based) and the block of one raw
   master record into out (RECORD_BLOCK_ROOM bytes); returns its length. */
size_t funcFormatRecordBlock(char *out, int position, const unsigned char *record);

/* Prints that block. */
void funcPrintRecordBlock(int position, const unsigned char *record);

/* A stored byte as the listing writes it: a control character (below 0x20,
   or 0x7F) as '?', so that no stored text can steer the terminal; the zero
   byte of an empty one-character field stays as it is. */
static inline char funcShownByte(unsigned char stored) {
  return (stored < 0x20 && stored != 0) || stored == 0x7F ? '?' : (char)stored;
}

/* Shows the telephone or date field (bytes long) by pattern: '#' takes the
   next character of the field's text, any other character stands for
   itself; the result ends where the text ends. out holds outSize bytes.
   Returns the length of the result. */
size_t funcFormatByPattern(const unsigned char *field, int bytes, const char *pattern, char *out, size_t outSize);

/* Shows a time in seconds since the epoch as local time, or the invalid-date
   warning text. out holds outSize bytes. */
void funcFormatLastUpdated(int64_t seconds, char *out, size_t outSize);

/* The master file as the listing reads it: mapped, or where it cannot be
   mapped read whole into memory; a file too large for the memory at hand
   one record at a time from the stream. */
struct MasterSource {
  FILE *master;
  StructFileImage image;
  bool inMemory; /* false: read from the stream */
};

/* Reads master (just opened) into source. */
void funcOpenMasterSource(MasterSource *source, FILE *master);

/* Loads the key arrays from every whole record of source; returns the count. */
int funcLoadListingKeys(int32_t **keys, int32_t **recNos, const MasterSource *source);

/* Copies the record whose number stands at position of recNos into buffer
   (MASTER_RECORD_SIZE bytes). */
void funcListingRecord(const MasterSource *source, int position, const int32_t *recNos, unsigned char *buffer);

/* Whether the master mapped is no longer the file listed (cut or written
   to since it was mapped): the records taken from it since the last look
   may not be the file's. */
bool funcListedSourceChanged(void);

/* Gives back the image. */
void funcCloseMasterSource(MasterSource *source);

/* Reads the record whose number stands at position of recNos. */
void funcFetchPMRec(int position, const int32_t *recNos, FILE *master, unsigned char *buffer);

/* The whole run; returns the exit status. */
int funcListMasterFile(void);

#endif
