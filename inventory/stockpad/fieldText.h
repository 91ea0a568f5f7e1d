/* SPDX-License-Identifier: MIT */
/* Editing the text of one input field in its buffer. Only the characters
   before the first NUL form the value, and every byte after it stays NUL, so
   that nothing typed beyond the end of the text can join the value later. */
#ifndef STOCKPAD_FIELD_TEXT_H
#define STOCKPAD_FIELD_TEXT_H

/* Copies the count + 1 characters source[first .. first + count] (none when
   count is -1) to destination from position destinationPos, then writes a
   NUL after them. The ranges may overlap. */
int funcMvChar(char *destination, int destinationPos, const char *source, int first, int count);

/* Inserts c at position pos of text, a field of at most length characters,
   the text from pos onward moving one place right. Nothing happens when the
   field is full or pos lies beyond the end of the text. */
void funcInsertFieldChar(char *text, int length, int pos, char c);

/* Removes the character at position pos, the text behind it moving one place
   left. Nothing happens when pos lies at or beyond the end of the text. */
void funcRemoveFieldChar(char *text, int length, int pos);

#endif
