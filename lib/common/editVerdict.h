/* SPDX-License-Identifier: MIT */
/* What the field rules of an input line found: its messages in the order the
   rules met them, each naming the field it is about (or the whole line). The
   edit programs print the messages; quilldump turns them into problem lines.
   Header-only. */
#ifndef QUILL_EDIT_VERDICT_H
#define QUILL_EDIT_VERDICT_H

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

enum {
  VERDICT_LINE = -1,          /* the field of a message about the whole line */
  VERDICT_MESSAGE_SIZE = 128, /* a message's text, cut to fit */
  VERDICT_CAPACITY = 160      /* more messages than a line of an input file can draw */
};

struct VerdictMessage {
  int field; /* the field index of the line, or VERDICT_LINE */
  size_t length;
  char text[VERDICT_MESSAGE_SIZE];
};

struct EditVerdict {
  int count;
  VerdictMessage messages[VERDICT_CAPACITY];
};

static inline void funcClearVerdict(EditVerdict *verdict) { verdict->count = 0; }

/* Appends length bytes of bytes to the text of message at *used, as many as
   fit before its terminator. */
static inline void funcAppendVerdictBytes(VerdictMessage *message, size_t *used, const char *bytes, size_t length) {
  const size_t room = sizeof message->text - 1 - *used;
  if (length > room) length = room;
  memcpy(message->text + *used, bytes, length);
  *used += length;
}

/* Adds message about field: format with its one "%s", if it has one, replaced
   by text (the usual message, a caption in a fixed text, without the cost of
   printf; text is not read when there is none); cut to fit. Beyond the
   capacity it is dropped. */
static inline void funcAddVerdictText(EditVerdict *verdict, int field, const char *format, const char *text) {
  if (verdict->count == VERDICT_CAPACITY) return;
  VerdictMessage *message = &verdict->messages[verdict->count++];
  message->field = field;
  size_t used = 0;
  /* most messages open with their caption */
  const char *conversion = format[0] == '%' && format[1] == 's' ? format : strstr(format, "%s");
  if (conversion == NULL) {
    funcAppendVerdictBytes(message, &used, format, strlen(format));
  } else {
    funcAppendVerdictBytes(message, &used, format, (size_t)(conversion - format));
    funcAppendVerdictBytes(message, &used, text, strlen(text));
    funcAppendVerdictBytes(message, &used, conversion + 2, strlen(conversion + 2));
  }
  message->text[used] = '\0';
  message->length = used;
}

/* Adds message about field: the length bytes of text, a whole message made
   beforehand; cut to fit. Beyond the capacity it is dropped. */
static inline void funcAddVerdictWhole(EditVerdict *verdict, int field, const char *text, size_t length) {
  if (verdict->count == VERDICT_CAPACITY) return;
  VerdictMessage *message = &verdict->messages[verdict->count++];
  message->field = field;
  size_t used = 0;
  funcAppendVerdictBytes(message, &used, text, length);
  message->text[used] = '\0';
  message->length = used;
}

/* Adds the message format (printf) about field; beyond the capacity it is
   dropped. */
__attribute__((format(printf, 3, 4))) static inline void funcAddVerdictMessage(EditVerdict *verdict, int field,
                                                                               const char *format, ...) {
  if (verdict->count == VERDICT_CAPACITY) return;
  VerdictMessage *message = &verdict->messages[verdict->count++];
  message->field = field;
  va_list arguments;
  va_start(arguments, format);
  const int length = vsnprintf(message->text, sizeof message->text, format, arguments);
  va_end(arguments);
  message->length = length < 0 ? 0 : length < (int)sizeof message->text ? (size_t)length : sizeof message->text - 1;
  message->text[message->length] = '\0';
}

#endif
