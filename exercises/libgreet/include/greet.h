/* SPDX-License-Identifier: MIT */
/* libgreet: the greeting library of hello. */
#ifndef GREET_H
#define GREET_H

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the second greeting line to standard output; returns 0. */
__attribute__((visibility("default"))) int displayHello2(void);

#ifdef __cplusplus
}
#endif

#endif
