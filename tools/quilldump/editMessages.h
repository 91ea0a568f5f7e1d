/* SPDX-License-Identifier: MIT */
/* The messages that an edit program's own field edits print on standard
   output for one input line, caught and turned into problem lines. */
#ifndef QUILLDUMP_EDIT_MESSAGES_H
#define QUILLDUMP_EDIT_MESSAGES_H

#include <stdio.h>

/* From here to funcEndEditMessages, standard output goes aside. */
void funcStartEditMessages(void);

/* Ends the catch. Returns the text caught since funcStartEditMessages and
   its length (valid until the next start). */
const char *funcEndEditMessages(size_t *length);

/* Prints each non-empty line of messages (length bytes) as a problem of
   record recordNumber of path, named by the longest of the captions
   (captionCount of them) that it mentions, in any case, or by "line". Lines
   that begin with skippedPrefix (when not NULL) are left out. */
void funcReportEditMessages(const char *path, int recordNumber, const char *messages, size_t length,
                            const char *const *captions, int captionCount, const char *skippedPrefix);

#endif
