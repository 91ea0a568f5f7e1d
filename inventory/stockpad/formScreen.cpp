/* SPDX-License-Identifier: MIT */
#include "formScreen.h"

// Places the form's fields two rows apart, captions from column 2 and input from column 20.
const InputFieldLayout fieldLayout = {
    {"Product Number", "Description", "Quantity", "Cost", "Unit"},
    {3, 5, 7, 9, 11},
    {2, 2, 2, 2, 2},
    {20, 20, 20, 20, 20},
};

// Rows and columns follow the POSITION_ order: the field message stands at row 20, column 2.
const ScreenTextLayout screenText = {
    {"Inventory", "Use the tab key to move between input fields.",
     "F1 exit, F2 save, F3 clear screen, F4 clear field."},
    {1, 20, 21, 23, 24},
    {36, 2, 2, 2, 2},
};
