/* crewroll: lists personnelMaster.dat in employee-number order. */
#ifndef CREWROLL_H
#define CREWROLL_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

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

/* A stored byte as the listing writes it: a control character (below 0x20,
   or 0x7F) as '?', so that no stored text can steer the terminal; the zero
   byte of an empty one-character field stays as it is. */
char funcShownByte(unsigned char stored);

/* Prints the separators of the three-line layout that come before column. */
void funcPrintColumnBreak(int column);

/* Ends a block of columns. */
void funcEndBlock(void);

/* Prints the title and the caption block. */
void funcPrintPageHeader(void);

/* Prints the columns of one raw master record. */
void funcPrintRecordRow(const unsigned char *record);

/* Shows the telephone or date field (bytes long) by pattern: '#' takes the
   next character of the field's text, any other character stands for
   itself; the result ends where the text ends. out holds outSize bytes. */
void funcFormatByPattern(const unsigned char *field, int bytes, const char *pattern, char *out, size_t outSize);

/* Shows a time in seconds since the epoch as local time, or the invalid-date
   warning text. out holds outSize bytes. */
void funcFormatLastUpdated(int64_t seconds, char *out, size_t outSize);

/* Reads the record whose number stands at position of recNos. */
void funcFetchPMRec(int position, const int32_t *recNos, FILE *master, unsigned char *buffer);

/* The whole run; returns the exit status. */
int funcListMasterFile(void);

#endif
