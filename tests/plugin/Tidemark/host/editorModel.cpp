// SPDX-License-Identifier: MIT
#include "editorModel.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <set>
#include <stdexcept>

#include "hostInterface.h"

namespace quilltest::tidemark {

// Plays the editor for the plug-in out of one global model of two views and their documents.
// funcAnswerEditorMessage is the way in: it tells the main window from the editing windows by
// their handles and answers from the model. Save messages run through funcWriteCurrent, and a
// document changes only after that has succeeded. What the plug-in caused goes into the actions
// log and each answered message number into queries. funcResetEditorModel has to run first,
// because it stores the handles that the lookup compares.
EditorModel g_editorModelStructRec;

const wchar_t readOnlySaveBox[] = L"Save Failed - File is Read-Only";
const wchar_t failedSaveBox[] = L"Save failed";
const wchar_t documentTypeText[] = L"Normal text file";

namespace {

// A bare title such as "new 1" holds neither character, so one colon or backslash is enough to
// mark a path on disk.
bool funcIsNamed(const std::wstring &path) { return path.find_first_of(L":\\") != std::wstring::npos; }

// Leaves off the last backslash: "C:\a\b.txt" gives "C:\a" and "C:\b.txt" gives "C:". A bare title
// gives an empty folder.
std::wstring funcFolderPart(const std::wstring &path) {
  std::size_t slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring funcFilePart(const std::wstring &path) {
  std::size_t slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Looks for the dot in the file part alone, so that "C:\v1.2\readme" gives "readme". The last dot
// counts: "a.tar.gz" gives "a.tar", and ".profile" gives an empty name.
std::wstring funcNamePart(const std::wstring &path) {
  std::wstring file = funcFilePart(path);
  std::size_t dot = file.rfind(L'.');
  return dot == std::wstring::npos ? file : file.substr(0, dot);
}

// Keeps the dot, so that name part and extension part joined give the file part again: ".gz" for
// "a.tar.gz", empty without a dot.
std::wstring funcExtensionPart(const std::wstring &path) {
  std::wstring file = funcFilePart(path);
  std::size_t dot = file.rfind(L'.');
  return dot == std::wstring::npos ? std::wstring() : file.substr(dot);
}

// Copies an answer into the plug-in's buffer of capacity characters.
void funcAnswerText(const std::wstring &text, WPARAM capacity, LPARAM buffer) {
  wchar_t *target = reinterpret_cast<wchar_t *>(buffer);
  // The test for zero also keeps capacity - 1 below from wrapping around, since WPARAM is
  // unsigned.
  if (target == nullptr || capacity == 0) return;
  // The capacity includes the terminator: with 5, "notes.txt" is cut to "note" and the fifth place
  // takes the zero.
  std::size_t length = text.size() < capacity ? text.size() : capacity - 1;
  std::wmemcpy(target, text.c_str(), length);
  target[length] = L'\0';
}

int funcViewOfEditingWindow(HWND window) {
  for (int view = 0; view < 2; ++view)
    if (g_editorModelStructRec.views[view].editingWindow == window) return view;
  return -1;
}

LRESULT funcAnswerEditingWindow(int view, UINT message) {
  ModelDocument *document = funcCurrentDocument(view);
  if (document == nullptr) return 0;
  if (message == SCI_GETMODIFY) return document->modified ? 1 : 0;
  if (message == SCI_GETREADONLY) return document->readOnly ? 1 : 0;
  // Only SCI_GETTEXTLENGTH comes this far, because funcAnswerEditorMessage lets just three
  // messages through. The length counts bytes, not characters.
  return static_cast<LRESULT>(document->text.size());
}

void funcShowBox(const wchar_t *text) {
  EditorModel &model = g_editorModelStructRec;
  // Logged before it is shown: showErrorBox returns only once the box is closed, so whatever
  // happens meanwhile stands after this entry.
  model.actions.push_back(std::wstring(L"box ") + text);
  if (model.showErrorBox != nullptr) model.showErrorBox(text);
}

// The editor's save: one that cannot succeed stops the user with a modal
// error box, and the document stays as it was.
bool funcWriteCurrent(const ModelDocument &document, const std::wstring &target) {
  EditorModel &model = g_editorModelStructRec;
  // Asked first, so that a read-only document gets its own box whatever the target is, and
  // writeFile is not called.
  if (document.readOnly) {
    funcShowBox(readOnlySaveBox);
    return false;
  }
  const std::wstring written = funcEditorWritesAt(target);
  // The cut name is tested, not the one asked for. A refused name does not reach writeFile, and
  // without a writeFile the save counts as written.
  if (funcEditorRefusesTarget(written) || (model.writeFile != nullptr && !model.writeFile(written, document.text))) {
    funcShowBox(failedSaveBox);
    return false;
  }
  return true;
}

void funcSaveCurrent(ModelDocument &document) {
  EditorModel &model = g_editorModelStructRec;
  if (!funcIsNamed(document.path)) {
    if (document.readOnly) {
      funcShowBox(readOnlySaveBox);
      return;
    }
    const std::wstring typed = model.askFileName != nullptr ? model.askFileName() : std::wstring();
    // The prompt ends cancelled even when keys went into it, so the document keeps its title and
    // its modified flag. An entry reads "ask new 1, typed ab".
    model.actions.push_back(L"ask " + document.path + (typed.empty() ? L"" : L", typed " + typed));
    return;
  }
  // Logged before the attempt: a save that fails leaves "save" followed by "box".
  model.actions.push_back(L"save " + document.path);
  if (funcWriteCurrent(document, document.path)) document.modified = false;
}

void funcSaveCurrentAs(ModelDocument &document, WPARAM copyOnly, const wchar_t *target) {
  EditorModel &model = g_editorModelStructRec;
  // Logs the whole target as the plug-in gave it, before funcEditorWritesAt cuts it.
  model.actions.push_back((copyOnly != 0 ? L"copy " : L"saveas ") + std::wstring(target));
  // The write comes first in the condition, so that a copy is written too. A copy then leaves path
  // and modified flag alone.
  if (!funcWriteCurrent(document, target) || copyOnly != 0) return;
  // The document takes the cut name, where its bytes went, so that later path queries and saves
  // agree with the disk.
  document.path = funcEditorWritesAt(target);
  document.modified = false;
}

LRESULT funcAnswerMainWindow(UINT message, WPARAM wParam, LPARAM lParam, bool *known) {
  EditorModel &model = g_editorModelStructRec;
  ModelDocument *document = funcCurrentDocument(model.activeView);
  // Stays empty when the view shows no document, and the path queries below then answer with empty
  // strings.
  std::wstring path = document != nullptr ? document->path : std::wstring();
  *known = true;
  switch (message) {
    case NPPM_GETNBOPENFILES:
      // The two view constants less one are used as the index, so they have to be 1 and 2. Any
      // other value asks for both views together.
      if (lParam == mainViewFiles || lParam == secondViewFiles)
        return static_cast<LRESULT>(model.views[lParam - 1].documents.size());
      return static_cast<LRESULT>(model.views[0].documents.size() + model.views[1].documents.size());
    // Here the views count from 0. An unknown view gives -1, and so does a view that has had no
    // document since the reset.
    case NPPM_GETCURRENTDOCINDEX: return lParam == 0 || lParam == 1 ? model.views[lParam].currentIndex : -1;
    case NPPM_ACTIVATEDOC:
      // A view or index out of range changes nothing and logs nothing; the answer is 0 either way.
      if (wParam <= 1 && lParam >= 0 && static_cast<std::size_t>(lParam) < model.views[wParam].documents.size()) {
        model.activeView = static_cast<int>(wParam);
        model.views[wParam].currentIndex = static_cast<int>(lParam);
        model.focus = model.views[wParam].editingWindow;
        // Switching documents overwrites a text that the plug-in had put into the document-type
        // part.
        model.statusText = documentTypeText;
        model.actions.push_back(L"activate " + std::to_wstring(wParam) + L" " + std::to_wstring(lParam));
        if (model.showDocument != nullptr) model.showDocument(*funcCurrentDocument(static_cast<int>(wParam)));
      }
      return 0;
    case NPPM_SAVECURRENTFILE:
      // The answer is 1 even if the save failed; the plug-in can see the outcome by SCI_GETMODIFY.
      if (document != nullptr) funcSaveCurrent(*document);
      return 1;
    case NPPM_SAVECURRENTFILEAS:
      if (document != nullptr) funcSaveCurrentAs(*document, wParam, reinterpret_cast<const wchar_t *>(lParam));
      return 1;
    case NPPM_GETPLUGINSCONFIGDIR:
      // An empty folder leaves the plug-in's buffer untouched.
      if (model.configFolder.empty()) return 0;
      funcAnswerText(model.configFolder, wParam, lParam);
      return 1;
    case NPPM_GETFULLCURRENTPATH: funcAnswerText(path, wParam, lParam); return 1;
    case NPPM_GETCURRENTDIRECTORY: funcAnswerText(funcFolderPart(path), wParam, lParam); return 1;
    case NPPM_GETNAMEPART: funcAnswerText(funcNamePart(path), wParam, lParam); return 1;
    case NPPM_GETEXTPART: funcAnswerText(funcExtensionPart(path), wParam, lParam); return 1;
    case NPPM_GETCURRENTWORD:
      funcAnswerText(document != nullptr ? document->currentWord : std::wstring(), wParam, lParam);
      return 1;
    case NPPM_GETNPPDIRECTORY: funcAnswerText(model.programFolder, wParam, lParam); return 1;
    case statusBarTextMessage: {
      const wchar_t *text = reinterpret_cast<const wchar_t *>(lParam);
      if (text == nullptr || text[0] == L'\0') return 0;  // FALSE
      if (wParam == documentTypePart) model.statusText = text;
      model.actions.push_back(std::wstring(L"status ") + text);
      if (model.showStatusText != nullptr) model.showStatusText(text);
      return 1;
    }
    default: *known = false; return 0;
  }
}

}  // namespace

void funcResetEditorModel(HWND mainWindow, HWND mainEditingWindow, HWND secondEditingWindow,
                          bool (*writeFile)(const std::wstring &, const std::string &)) {
  EditorModel &model = g_editorModelStructRec;
  // Clears documents and logs and sets the hooks to null, so a host has to set its hooks after
  // this call.
  model = EditorModel();
  model.mainWindow = mainWindow;
  model.views[0].currentIndex = -1;
  model.views[0].editingWindow = mainEditingWindow;
  model.views[1].currentIndex = -1;
  model.views[1].editingWindow = secondEditingWindow;
  model.activeView = 0;
  model.focus = mainEditingWindow;
  model.writeFile = writeFile;
}

ModelDocument &funcAddDocument(int view, const std::wstring &path, const std::string &text, bool modified) {
  // Thrown before the view is touched.
  if (path.size() > longestDocumentPath) throw std::length_error("the editor opens no path of that length");
  ModelView &target = g_editorModelStructRec.views[view];
  target.documents.push_back(ModelDocument{path, text, modified, std::wstring(), false});
  target.currentIndex = static_cast<int>(target.documents.size()) - 1;
  // The reference points into the view's vector and may dangle after the next document is added to
  // the same view.
  return target.documents.back();
}

// Null for a view without a current document. The pointer is good only until the view's documents
// change.
ModelDocument *funcCurrentDocument(int view) {
  ModelView &target = g_editorModelStructRec.views[view];
  if (target.currentIndex < 0 || static_cast<std::size_t>(target.currentIndex) >= target.documents.size())
    return nullptr;
  return &target.documents[static_cast<std::size_t>(target.currentIndex)];
}

bool funcAnswerEditorMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT *result) {
  EditorModel &model = g_editorModelStructRec;
  if (window == model.mainWindow) {
    bool known = false;
    LRESULT answer = funcAnswerMainWindow(message, wParam, lParam, &known);
    // An unknown message leaves *result and queries as they were, and the window procedure goes on
    // with it.
    if (!known) return false;
    // Logged after the answer: a message handled while a save shows its error box stands before
    // that save.
    model.queries.push_back(message);
    *result = answer;
    return true;
  }
  int view = funcViewOfEditingWindow(window);
  if (view < 0 || (message != SCI_GETMODIFY && message != SCI_GETTEXTLENGTH && message != SCI_GETREADONLY))
    return false;
  model.queries.push_back(message);
  *result = funcAnswerEditingWindow(view, message);
  return true;
}

bool funcEditorRefusesTarget(const std::wstring &target) {
  static const std::set<std::wstring> s_devices = {
      L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4", L"COM5", L"COM6", L"COM7",   L"COM8",
      L"COM9", L"LPT1", L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9", L"CONIN$", L"CONOUT$"};
  // Skips the prefix "\\?\"; rfind from position 0 finds it only at the very start.
  std::size_t start = target.rfind(L"\\\\?\\", 0) == 0 ? 4 : 0;
  while (start <= target.size()) {
    std::size_t end = target.find(L'\\', start);
    if (end == std::wstring::npos) end = target.size();
    // The element is compared up to its first dot: "C:\logs\nul.txt" gives "nul" and is refused,
    // "C:\logs\null.txt" is not.
    std::wstring stem = target.substr(start, std::min(target.find(L'.', start), end) - start);
    // Trailing blanks do not count, so "con .txt" is refused too. For a stem that is empty or all
    // blanks, npos + 1 becomes 0 and the erase empties it.
    stem.erase(stem.find_last_not_of(L' ') + 1);
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c))); });
    if (s_devices.count(stem) != 0) return true;
    // After the last element start lies beyond the size, which ends the loop.
    start = end + 1;
  }
  return false;
}

// One place of the buffer goes to the terminator; a target that fits comes back unchanged.
std::wstring funcEditorWritesAt(const std::wstring &target) { return target.substr(0, pathCapacity - 1); }

}  // namespace quilltest::tidemark
