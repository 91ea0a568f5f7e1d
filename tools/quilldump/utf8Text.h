/* SPDX-License-Identifier: MIT */
/* UTF-8 as RFC 3629 defines it: no overlong form, no surrogate, nothing
   above U+10FFFF. */
#ifndef QUILLDUMP_UTF8_TEXT_H
#define QUILLDUMP_UTF8_TEXT_H

#include <stddef.h>

/* The length of the valid UTF-8 sequence of two to four bytes at text
   (length bytes), or 0. */
size_t funcUtf8SequenceLength(const unsigned char *text, size_t length);

/* The position of the first byte of text that is no part of valid UTF-8,
   or length when all of it is. */
size_t funcFirstNonUtf8Byte(const unsigned char *text, size_t length);

#endif
