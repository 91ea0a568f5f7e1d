// SPDX-License-Identifier: MIT
// The about box's text: the version number, the build date and the message,
// composed without Windows so that the rules are testable anywhere.
#pragma once

// The version-block "ProductVersion" text as one number: "1, 6, 0, 0" gives
// 1.6 (first + second/10 + third/100 + fourth/1000); a text without a comma
// gives the decimal number at its start, 0 when there is none.
double versionNumber(const wchar_t *productVersion);

// A compile date in the compiler's form "Mar  5 2021" as "2021-03-05", in a
// static buffer that the next call overwrites.
const wchar_t *buildDateText(const char *compileDate);

// "<name> by <copyright>\n\nv<version> (build <date>)\n\n<description>", cut
// to a message buffer, in a static buffer that the next call overwrites.
const wchar_t *aboutMessageText(const wchar_t *internalName, const wchar_t *legalCopyright, double version,
                                const wchar_t *buildDate, const wchar_t *fileDescription);
