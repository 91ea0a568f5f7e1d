/* SPDX-License-Identifier: MIT */
/* What quilldump knows of a data file: its record layout and the rules its
   records keep (binary files), or the edit that reads it (text inputs). Each
   format is one table; the formats of an area share a file. */
#ifndef QUILLDUMP_DATA_FORMAT_H
#define QUILLDUMP_DATA_FORMAT_H

#include <stdio.h>

#include "common/recordLayout.h"
#include "runStatus.h"

enum RuleKind {
  RULE_ONE_OF,     /* a one-byte field holds one of the bytes of allowed */
  RULE_RANGE,      /* an integer field lies from low to high */
  RULE_DATE,       /* a text field holds a calendar date yyyymmdd */
  RULE_UNIQUE,     /* an integer field holds a value no other record holds */
  RULE_ABOVE_ZERO, /* a float field holds a finite number above 0 */
  RULE_FORM_TEXT,  /* a text field holds only what a form lets be typed: letters, digits, blanks, full stops */
};

struct FieldRule {
  const char *field; /* a field name of the layout */
  RuleKind kind;
  bool emptyAllowed; /* a zero byte, 0 or the empty text passes too (an edit may leave it empty) */
  const char *allowed;
  int low;
  int high;
};

/* Checks that span records or files; each prints its problems. */
struct RecordCheckHooks {
  void (*start)(const char *path); /* runs while path is still locked */
  void (*check)(const unsigned char *record, long recordNumber);
  /* RUN_TROUBLE when a file the checks need could not be read (said on
     standard error), else RUN_CLEAN. */
  RunStatus (*finish)(void);
};

struct DataFormat {
  const char *name; /* the file name the format is known by */
  /* Binary files; recordSize 0 marks a text input. */
  int recordSize;
  const FieldLayout *layout;
  int fieldCount;
  const FieldRule *rules;
  int ruleCount;
  const RecordCheckHooks *hooks; /* NULL when there are none */
  /* Text inputs: checks every line of file through its edit, printing the
     problems as the lines of path. */
  void (*checkText)(FILE *file, const char *path);
};

extern const DataFormat g_editedTransFormat;
extern const DataFormat g_transKeyFormat;
extern const DataFormat g_masterFormat;
extern const DataFormat g_validTimeSheetFormat;
extern const DataFormat g_inventoryFormat;
extern const DataFormat g_transactionsTextFormat;
extern const DataFormat g_timeSheetsTextFormat;

/* The format known by name, or NULL. */
const DataFormat *funcFindFormat(const char *name);

/* The known names, comma-separated, in a static buffer. */
const char *funcKnownFormatNames(void);

/* The field of layout called name, or NULL. */
const FieldLayout *funcFindField(const DataFormat *format, const char *name);

/* Whether the file is only ever appended to (invData.dat): its whole
   records, once there, never change, so it is read without a lock. */
bool funcIsAppendOnly(const DataFormat *format);

/* Whether field is a date yyyymmdd (a text field with a date rule). */
bool funcIsDateField(const DataFormat *format, const FieldLayout *field);

#endif
