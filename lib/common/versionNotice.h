/* SPDX-License-Identifier: MIT */
/* What --version prints after the name and version line, as GNU programs do. */
#ifndef QUILL_VERSION_NOTICE_H
#define QUILL_VERSION_NOTICE_H

#define QUILL_VERSION_NOTICE                                             \
  "Copyright (C) 2026 The Quill project developers\n"                    \
  "License MIT: <https://opensource.org/licenses/MIT>.\n"                \
  "This is free software: you are free to change and redistribute it.\n" \
  "There is NO WARRANTY, to the extent permitted by law.\n"

#endif
