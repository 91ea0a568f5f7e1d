/* SPDX-License-Identifier: MIT */
/* The input of an edit program read in large blocks and cut into lines
   exactly as fgets_wrapper cuts them: the same line texts, results, line
   ends removed (LF, CR LF) and rests of long lines consumed, with the
   lengths the edit needs and the NUL bytes of a line marked for its field
   edits (nulBytes.h). A UTF-8 byte-order mark at the start of the file, as
   editors on Windows write it, is no part of the first line. */
#ifndef QUILL_EDIT_LINES_H
#define QUILL_EDIT_LINES_H

#include <stddef.h>

enum { EDIT_INPUT_BLOCK_SIZE = 1 << 18 };

struct EditInput {
  int fd;      /* the file read */
  size_t at;   /* the next unread byte of block */
  size_t end;  /* the bytes of block that were read */
  bool ended;  /* the file gave its last byte */
  bool failed; /* a read failed: the file is not readable as a text file */
  bool begun;  /* the first block was read (and a byte-order mark skipped) */
  char block[EDIT_INPUT_BLOCK_SIZE];
};

/* One line as the edit takes it. */
struct EditLine {
  int result;    /* fgets_wrapper's result */
  size_t length; /* of the text, up to its first NUL byte */
};

/* Opens name for reading: 1, or 0 when it cannot be opened. */
int funcOpenEditInput(EditInput *input, const char *name);

/* Reads the next line into buffer (size bytes, at least 2) as fgets_wrapper
   does: a line longer than size - 1 characters keeps its first size - 1 and
   the rest is consumed. A NUL byte inside the text becomes DEL (the text
   shown still ends at the first). At FGETS_END_OF_INPUT nothing was read;
   a read that failed makes it come early and input->failed say so. */
EditLine funcReadEditInputLine(EditInput *input, char *buffer, int size);

void funcCloseEditInput(EditInput *input);

#endif
