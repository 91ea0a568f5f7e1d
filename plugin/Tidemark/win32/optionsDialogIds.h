// SPDX-License-Identifier: MIT
/* Resource and control ids of the options dialog; shared by the resource
   script and the dialog procedure, so plain macros. */
#ifndef TIDEMARK_OPTIONS_DIALOG_IDS_H
#define TIDEMARK_OPTIONS_DIALOG_IDS_H

#define IDD_TIDEMARK_OPTIONS 200

#define IDC_SAVE_ON_ACTIVATE_APP  201
#define IDC_SAVE_ON_TIMER         202
#define IDC_TIMER_MINUTES         203
#define IDC_CURRENT_FILE_ONLY     204
#define IDC_ALL_OPEN_FILES        205
#define IDC_NAMED_IGNORE          206
#define IDC_NAMED_OVERWRITE       207
#define IDC_NAMED_AUTORECOVER     208
#define IDC_UNNAMED_IGNORE        209
#define IDC_UNNAMED_ASK_FOR_NAME  210
#define IDC_UNNAMED_SAVE_SILENTLY 211
#define IDC_SAVE_FOLDER           212
#define IDC_SAVE_FOLDER_BROWSE    213
#define IDC_UNNAMED_AUTORECOVER   214
#define IDC_RECOVER_FOLDER        215
#define IDC_RECOVER_FOLDER_BROWSE 216
#define IDC_MAX_FILE_SIZE         217

#endif
