/* SPDX-License-Identifier: MIT */
/* Messages that several programs print about their files. */
#ifndef QUILL_FILE_MESSAGES_H
#define QUILL_FILE_MESSAGES_H

/* A file that cannot be opened or read; %s its name. Programs put their
   number and line ends around it. */
#define UNKNOWN_FILE_FORMAT "file %s is unknown"

#endif
