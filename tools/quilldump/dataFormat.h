/* SPDX-License-Identifier: MIT */
/* What quilldump knows of a data file: its record layout and the rules its
   records keep (binary files), or the edit that reads it (text inputs). Each
   format is one table; the formats of an area share a file. */
#ifndef QUILLDUMP_DATA_FORMAT_H
#define QUILLDUMP_DATA_FORMAT_H

#include "common/recordLayout.h"
#include "editLines.h"
#include "runStatus.h"

enum RuleKind {
  RULE_ONE_OF,             /* a one-byte field holds one of the bytes of allowed */
  RULE_ONE_OF_EITHER_CASE, /* the same, a letter of allowed (in lower case) in either case */
  RULE_RANGE,              /* an integer field lies from low to high */
  RULE_DATE,               /* a text field holds a calendar date yyyymmdd */
  RULE_UNIQUE,             /* an integer field holds a value no other record holds */
  RULE_ITEM_NUMBER,        /* an integer field holds what a stockpad save stores, with digits only (1), at most high */
  RULE_ITEM_COST,          /* a float field holds what a stockpad save stores, without a minus sign */
  RULE_FORM_TEXT,          /* a text field holds only what a form lets be typed: letters, digits, blanks, full stops */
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
  void (*start)(const char *path); /* runs once path is open */
  void (*check)(const unsigned char *record, long recordNumber);
  /* RUN_TROUBLE when a file the checks need could not be read (said on
     standard error), else RUN_CLEAN. */
  RunStatus (*finish)(void);
};

/* How a file is read, by the way its writer changes it. No lock is ever
   held while the output is written. */
enum FileReading {
  /* Replaced whole under its name (crewedit, crewkeys, hourscheck): once
     opened after its writer has named it, its bytes never change, so it is
     read in blocks without a lock. */
  READ_REPLACED,
  /* Rewritten in place (crewmerge's master, at most 901 records): read
     whole under the shared lock, which is let go before any output. */
  READ_REWRITTEN,
  /* Only appended to (stockpad): whole records never change, so it is read
     in blocks without the lock; a piece at its end, which may be a record
     being saved, is read again under it. */
  READ_APPENDED,
  /* A text input, which no program writes: read in blocks without a lock. */
  READ_TEXT_INPUT,
};

struct DataFormat {
  const char *name; /* the file name the format is known by */
  FileReading reading;
  /* Binary files; recordSize 0 marks a text input. */
  int recordSize;
  const FieldLayout *layout;
  int fieldCount;
  const FieldRule *rules;
  int ruleCount;
  const RecordCheckHooks *hooks; /* NULL when there are none */
  /* Text inputs: checks every line of input through its edit, printing the
     problems as the lines of path. */
  void (*checkText)(EditInput *input, const char *path);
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

/* Whether field is a date yyyymmdd (a text field with a date rule). */
bool funcIsDateField(const DataFormat *format, const FieldLayout *field);

#endif
