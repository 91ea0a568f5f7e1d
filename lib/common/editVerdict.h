/* SPDX-License-Identifier: MIT */
/* What the field rules of an input line found: its messages in the order the
   rules met them, each naming the field it is about (or the whole line). The
   edit programs print the messages; quilldump turns them into problem lines.
   Header-only. */
#ifndef QUILL_EDIT_VERDICT_H
#define QUILL_EDIT_VERDICT_H

#include <stdarg.h>
#include <stdio.h>

enum {
  VERDICT_LINE = -1,          /* the field of a message about the whole line */
  VERDICT_MESSAGE_SIZE = 128, /* a message's text, cut to fit */
  VERDICT_CAPACITY = 160      /* more messages than a line of an input file can draw */
};

struct VerdictMessage {
  int field; /* the field index of the line, or VERDICT_LINE */
  char text[VERDICT_MESSAGE_SIZE];
};

struct EditVerdict {
  int count;
  VerdictMessage messages[VERDICT_CAPACITY];
};

static inline void funcClearVerdict(EditVerdict *verdict) { verdict->count = 0; }

/* Adds the message format (printf) about field; beyond the capacity it is
   dropped. */
__attribute__((format(printf, 3, 4))) static inline void funcAddVerdictMessage(EditVerdict *verdict, int field,
                                                                               const char *format, ...) {
  if (verdict->count == VERDICT_CAPACITY) return;
  VerdictMessage *message = &verdict->messages[verdict->count++];
  message->field = field;
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(message->text, sizeof message->text, format, arguments);
  va_end(arguments);
}

/* Prints every message, in order. */
static inline void funcPrintVerdict(const EditVerdict *verdict, FILE *stream) {
  for (int i = 0; i < verdict->count; i++) fputs(verdict->messages[i].text, stream);
}

#endif
