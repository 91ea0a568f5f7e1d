// SPDX-License-Identifier: MIT
// The editor as the test hosts play it: two views with their documents, the
// answers to the plug-in's messages, and a log of what the plug-in asked for.
// Shared by the Windows test host and the native simulated editor.
#pragma once

#include <string>
#include <vector>

#include "hostTypes.h"

namespace quilltest::tidemark {

typedef std::vector<std::wstring> Actions;  // EditorModel::actions

struct ModelDocument {
  std::wstring path;  // full path, or a new document's bare title
  std::string text;   // its bytes
  bool modified;
  std::wstring currentWord;
  bool readOnly;  // Edit > Read-Only (command 42028)
};

struct ModelView {
  std::vector<ModelDocument> documents;
  int currentIndex;  // negative: none
  HWND editingWindow;
};

struct EditorModel {
  HWND mainWindow;
  ModelView views[2];
  int activeView;
  HWND focus;                  // where NPPM_ACTIVATEDOC moved the keyboard focus
  std::wstring configFolder;   // empty: NPPM_GETPLUGINSCONFIGDIR is not answered
  std::wstring programFolder;  // the NPPM_GETNPPDIRECTORY answer
  // What the plug-in made the editor do: "activate <view> <index>",
  // "save <path>", "ask <title>" (file-name prompt, cancelled; with
  // ", typed <text>" when keystrokes went into its name box),
  // "saveas <target>", "copy <target>", "box <text>" (the editor's modal
  // error box: the save could not succeed), "status <text>" (a text the
  // plug-in put in the status bar), and the host's own notes.
  Actions actions;
  std::vector<UINT> queries;  // every message number received, in order
  std::wstring statusText;    // the status bar's document-type part
  // Writes a saved document; false when the file cannot be written there.
  bool (*writeFile)(const std::wstring &path, const std::string &text);
  // Shows the editor's modal error box and returns once it is closed; null:
  // the box is only logged.
  void (*showErrorBox)(const std::wstring &text);
  // The host's parts of the editor's screen, each null when not played: a
  // document made current (its title and the status bar show it), a text
  // put into the status bar's document-type part, and the Save As dialog,
  // which returns what the user's keystrokes typed into its name box before
  // it was cancelled.
  void (*showDocument)(const ModelDocument &document);
  void (*showStatusText)(const std::wstring &text);
  std::wstring (*askFileName)();
};

// The editor's menu command Edit > Read-Only: toggles the current document's flag.
constexpr int readOnlyCommand = 42028;
// The editor opens no document whose path is longer than this.
constexpr std::size_t longestDocumentPath = 258;
// The editor's two error boxes of a save that cannot succeed.
extern const wchar_t readOnlySaveBox[];
extern const wchar_t failedSaveBox[];
// The document type that the editor shows when the user switches documents.
extern const wchar_t documentTypeText[];

extern EditorModel g_editorModelStructRec;

// Empties the model; the three windows are those that the host created.
void funcResetEditorModel(HWND mainWindow, HWND mainEditingWindow, HWND secondEditingWindow,
                          bool (*writeFile)(const std::wstring &, const std::string &));
// Appends a document to a view and makes it that view's current document;
// a path longer than the editor opens is refused (an exception).
ModelDocument &funcAddDocument(int view, const std::wstring &path, const std::string &text, bool modified);
ModelDocument *funcCurrentDocument(int view);
// Answers a message to the main window or an editing window; false when the
// window is neither or the message is not one of the editor's.
bool funcAnswerEditorMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result);
// Whether the editor refuses to write there: a path element names a device.
bool funcEditorRefusesTarget(const std::wstring &target);
// Where the editor writes a document saved under target: it copies the name
// into a buffer of MAX_PATH characters and cuts what does not fit.
std::wstring funcEditorWritesAt(const std::wstring &target);

}  // namespace quilltest::tidemark
