/* SPDX-License-Identifier: MIT */
/* libQuill: the multi-array key sort and the text and date helpers of the suite. */
#ifndef QUILL_H
#define QUILL_H

#include <stdio.h>

#define QUILL_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* Sorts numArrays parallel arrays together by their first keyCount arrays
   (array 0 most significant), stable, and writes the trace of the sort to
   standard output. typeNames holds one of "char", "int", "double", "string"
   per array; the arrays follow as data pointers. Returns 0; an unknown type
   name ends the process with status 1. */
QUILL_API int funcSortKeys(int numElements, int keyCount, const char *const typeNames[], int numArrays, ...);

/* Results of fgets_wrapper. */
enum {
  FGETS_END_OF_INPUT = 0,  /* nothing was read: the buffer holds the empty text */
  FGETS_LINE = 1,          /* a whole line, its line end removed */
  FGETS_LINE_TOO_LONG = 2, /* the first size - 1 characters of a longer line; the rest was consumed */
  FGETS_LINE_HOLDS_NUL = 3 /* a whole line with a NUL byte in it: as text, the buffer shows it up to the NUL */
};

/* Reads the next line of stream into buffer (at most size - 1 characters),
   removing a trailing LF and a CR before it. */
QUILL_API int fgets_wrapper(char *buffer, int size, FILE *stream);

/* Writes source without leading and trailing white space into destination,
   zero-terminated, within destinationSize bytes. */
QUILL_API void libTrimWhiteSpace(char *destination, int destinationSize, const char *source);

/* Mode '0': '1' when text is a non-empty run of decimal digits.
   Mode '1': '1' when text is digits with at most one decimal point and at
   least one digit. '0' otherwise. */
QUILL_API char isNumeric(const char *text, char mode);

/* Non-zero when year (1 to 9999), month and day form a Gregorian calendar date. */
QUILL_API int check_date(int year, int month, int day);

/* '1' when text is a postal code of the form letter digit letter digit letter digit. */
QUILL_API char funcTestPC(const char *text);

/* Converts the first length characters of text to upper case in place. */
QUILL_API void funcToUpperCase(char *text, int length);

#ifdef __cplusplus
}
#endif

#endif
