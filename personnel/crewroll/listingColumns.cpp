/* SPDX-License-Identifier: MIT */
#include "crewroll.h"

/* In record order: column n shows field n of g_masterLayout. */
/* Sized by its initializers: a column too many or too few clashes with the
   declaration of one per field. */
/* clang-format off */
const ListingColumn g_listingColumns[] = {
    {"Status", 6, 'c'},
    {"Emp No", 6, 'i'},
    {"Last Name", 25, 's'},
    {"Initial", 7, 'c'},
    {"First Name", 15, 's'},
    {"Street Address", 25, 's'},
    {"Town", 25, 's'},
    {"Prov", 4, 's'},
    {"Post Code", 9, 's'},
    {"Telephone", 15, 'n'},
    {"Birth Date", 15, 'd'},
    {"Sex", 3, 'c'},
    {"Marital", 7, 'c'},
    {"Emp Date", 15, 'd'},
    {"Wage Code", 9, 'c'},
    {"wage", 10, 'f'},
    {"Tax Code Fed", 12, 'i'},
    {"Tax Code Prov", 13, 'i'},
    {"acc Vac", 7, 'i'},
    {"YTD Vac", 7, 'i'},
    {"YTD Gross", 9, 'f'},
    {"YTD Fed Tax", 11, 'f'},
    {"YTD Prov Tax", 12, 'f'},
    {"YTD Pension", 11, 'f'},
    {"Emp Term Date", 13, 'd'},
    {"Last Updated", 30, 't'},
};
/* clang-format on */
