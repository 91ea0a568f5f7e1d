/* SPDX-License-Identifier: MIT */
/* The verdict of an edit's rules on one input line, turned into problem
   lines. */
#ifndef QUILLDUMP_EDIT_MESSAGES_H
#define QUILLDUMP_EDIT_MESSAGES_H

#include "common/editVerdict.h"

/* Prints each non-empty line of every message of verdict as a problem of
   record recordNumber of path, named by the caption of its field
   (captions, by field index) or "line". */
void funcReportVerdict(const char *path, int recordNumber, const EditVerdict *verdict, const char *const *captions);

#endif
