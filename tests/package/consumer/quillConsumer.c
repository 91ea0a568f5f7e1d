// SPDX-License-Identifier: MIT
/* Uses every export of libQuill through its installed header: sorts two
   arrays, checks a postal code, a number and a date, and reads one line of
   standard input. */
#include <quill.h>
#include <stdio.h>

int main(void) {
  int keys[] = {3, 1};
  int carried[] = {10, 20};
  const char *const types[] = {"int", "int"};
  funcSortKeys(2, 1, types, 2, keys, carried);

  char postalCode[16];
  libTrimWhiteSpace(postalCode, sizeof postalCode, "  b3h1a1 \t");
  char valid = funcTestPC(postalCode);
  funcToUpperCase(postalCode, 6);
  printf("|%s| %c %c %c %d\n", postalCode, valid, isNumeric("12.5", '1'), isNumeric("12.5", '0'),
         check_date(2024, 2, 29) != 0);

  char line[32];
  int result = fgets_wrapper(line, sizeof line, stdin);
  printf("|%s| %d\n", line, result);
  return 0;
}
