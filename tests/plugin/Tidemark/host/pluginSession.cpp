// SPDX-License-Identifier: MIT
#include "pluginSession.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>

#include "editorModel.h"
#include "scenario.h"

namespace quilltest::tidemark {

// Loads the plug-in's DLL into a small host and takes it through an editor's life. funcStartEditor
// keeps the order: windows and model, settings file, loading with replaced imports, connecting,
// ready message. The host's window procedures ask the editor model first and handle the rest
// themselves. Replaced imports let a scenario decide on timers, boxes, focus, idle time and disk
// space, and note what the plug-in calls. This one record holds the session, because the system's
// callbacks carry no pointer to it; funcUnloadPlugin ends the session.
PluginSession g_sessionStructRec;

namespace {

const wchar_t mainWindowClass[] = L"TidemarkTestHostMain";
const wchar_t editingWindowClass[] = L"TidemarkTestHostEditing";
constexpr int firstCommandId = 22000;
constexpr UINT NPPN_SHUTDOWN = 1009;
constexpr UINT NPPN_BEFORESHUTDOWN = 1019;

// The command of the plug-in's menu entry with that id, or null.
PluginCommand funcCommandOfId(int id) {
  const PluginSession &session = g_sessionStructRec;
  // commandIds runs parallel to the plug-in's table, with 0 for separators. The table lies in the
  // DLL's memory, so it is not read once the DLL is gone.
  for (std::size_t i = 0; i < session.commandIds.size(); ++i)
    if (session.commandIds[i] == id && session.plugin != nullptr) return session.menuItems[i]._pFunc;
  return nullptr;
}

const wchar_t *funcDrawingState(WPARAM redraw) { return redraw != FALSE ? L" drawing on" : L" drawing off"; }

// The scenarios share one display: another scenario's window taking the
// focus deactivates this editor too. Only the WM_ACTIVATEAPP that the
// scenario sends itself counts; the first procedure it reaches, the gate in
// front of the DLL's or the host's own, takes the mark.
bool funcTakePlayedActivation() {
  const bool played = g_sessionStructRec.activationPlayed;
  // The mark serves one message only; an activation that the system sends later does not find it.
  g_sessionStructRec.activationPlayed = false;
  return played;
}

LRESULT CALLBACK funcHostMainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // With the plug-in's procedure installed, the gate has taken the mark already. Asking again here
  // would drop the played message that the plug-in passes on.
  if (message == WM_ACTIVATEAPP && g_sessionStructRec.pluginWindowProc == nullptr && !funcTakePlayedActivation())
    return DefWindowProcW(window, message, wParam, lParam);
  if (funcAnswerEditorMessage(window, message, wParam, lParam, &result)) return result;
  if (message == WM_SETREDRAW) {
    // funcShowDocument reads this to tell whether the user would see a frame. The message still
    // goes on to DefWindowProcW, which does the switching.
    g_sessionStructRec.mainDrawingStopped = wParam == FALSE;
    g_sessionStructRec.screenLog.push_back(std::wstring(L"main") + funcDrawingState(wParam));
  }
  if (message == WM_ACTIVATEAPP)
    g_editorModelStructRec.actions.push_back(L"host activateapp " + std::to_wstring(wParam));
  if (message == WM_COMMAND && LOWORD(wParam) == readOnlyCommand) {
    ModelDocument *document = funcCurrentDocument(g_editorModelStructRec.activeView);
    if (document != nullptr) document->readOnly = !document->readOnly;
    return 0;
  }
  // A high word of 0 means a menu entry. The command runs inside this message, so the sender gets
  // control back only when the command has ended.
  if (message == WM_COMMAND && HIWORD(wParam) == 0) {
    PluginCommand command = funcCommandOfId(LOWORD(wParam));
    if (command != nullptr) command();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK funcHostEditingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (funcAnswerEditorMessage(window, message, wParam, lParam, &result)) return result;
  // Both views share this procedure; whatever is not the second window counts as view 0.
  const int view = window == g_sessionStructRec.secondEditingWindow ? 1 : 0;
  if (message == WM_SETREDRAW)
    g_sessionStructRec.screenLog.push_back(L"view " + std::to_wstring(view) + funcDrawingState(wParam));
  // A typed character goes into the document that the view shows.
  if (message == WM_CHAR) {
    ModelDocument *document = funcCurrentDocument(view);
    if (document != nullptr) {
      // The document holds bytes, so the low byte of the key is kept.
      document->text += static_cast<char>(wParam);
      document->modified = true;
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The editor shows a document made current in its title and status bar: a
// frame the user sees unless the main window's drawing is off.
void funcShowDocument(const ModelDocument &document) {
  PluginSession &session = g_sessionStructRec;
  SetWindowTextW(session.mainWindow, (document.path + L" - Notepad++").c_str());
  SendMessageW(session.statusBar, SB_SETTEXTW, documentTypePart, reinterpret_cast<LPARAM>(documentTypeText));
  // Title and status bar are set in either case; only the note of a visible frame depends on the
  // drawing state.
  if (!session.mainDrawingStopped) session.screenLog.push_back(L"frame " + document.path);
}

int funcStatusTextWidth(const std::wstring &text) {
  HWND bar = g_sessionStructRec.statusBar;
  HDC context = GetDC(bar);
  // A fresh device context has the system font, which would give another width than the bar's own
  // font.
  HGDIOBJ previous = SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(bar, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
  // The earlier font goes back before the context is released, so that the bar's font is not left
  // selected.
  SelectObject(context, previous);
  ReleaseDC(bar, context);
  return size.cx;
}

void funcShowStatusText(const std::wstring &text) {
  PluginSession &session = g_sessionStructRec;
  SendMessageW(session.statusBar, SB_SETTEXTW, documentTypePart, reinterpret_cast<LPARAM>(text.c_str()));
  RECT part = {};
  SendMessageW(session.statusBar, SB_GETRECT, documentTypePart, reinterpret_cast<LPARAM>(&part));
  // Keeps the text's width beside the part's width in pixels, so that a scenario can tell whether
  // the text fits.
  session.statusNotes.push_back(StatusNote{text, funcStatusTextWidth(text), part.right - part.left});
}

// The Save As dialog is modal: the keys waiting in the queue go into its
// file-name box. The user then cancels it.
std::wstring funcAskFileName() {
  std::wstring typed;
  MSG message;
  // Takes key messages for any window of the thread and leaves the others waiting. They are
  // removed without being dispatched, so keys posted by funcTypeKeys do not reach the document.
  while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
    if (message.message == WM_CHAR) typed += static_cast<wchar_t>(message.wParam);
  return typed;
}

HWND funcCreateWindow(const wchar_t *windowClass, const wchar_t *title, HWND parent) {
  // A window with a parent becomes its child, one without becomes a frame. Neither style includes
  // WS_VISIBLE, so both are created hidden.
  return CreateWindowExW(0, windowClass, title, parent != nullptr ? WS_CHILD : WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                         parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Used both to open the box and to find it again.
const wchar_t editorBoxCaption[] = L"Save";

BOOL CALLBACK funcPressOkOnEditorBox(HWND window, LPARAM) {
  // Room for 15 characters is enough: a longer title is cut but still differs from "Save".
  wchar_t caption[16] = L"";
  GetWindowTextW(window, caption, 16);
  // A disabled window has a further modal window above it and is left alone. The press is posted,
  // so the enumeration ends before the box closes.
  if (lstrcmpW(caption, editorBoxCaption) == 0 && IsWindowEnabled(window)) PostMessageW(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

// Belongs to no window: the message loop inside MessageBoxW dispatches it, every 10 ms until the
// box is gone.
void CALLBACK funcCloseEditorBox(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), funcPressOkOnEditorBox, 0);
}

// The editor's error box is modal and waits for OK; the host presses it at
// once, so that a scenario that shows one goes on. No scenario may show one:
// it stops a user who asked for nothing.
void funcShowEditorBox(const std::wstring &text) {
  // The two texts can never be equal.
  HOST_CHECK_EQ(L"the editor's box \"" + text + L"\"", std::wstring(L"no box"));
  // Has to start before the box, since MessageBoxW returns only after the box is closed. Without a
  // window the system chooses the id, which KillTimer needs.
  UINT_PTR closer = SetTimer(nullptr, 0, 10, funcCloseEditorBox);
  MessageBoxW(g_sessionStructRec.mainWindow, text.c_str(), editorBoxCaption, MB_OK | MB_ICONWARNING);
  KillTimer(nullptr, closer);
}

// As the system writes for the editor: a read-only file is refused (Wine
// run by root would write it), and so are bytes beyond the volume's free
// space and the room of the file replaced.
bool funcWriteAsTheSystemDoes(const std::wstring &path, const std::string &bytes) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  const bool exists = GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) != FALSE;
  if (exists && (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
  const ULONGLONG freeBytes = g_sessionStructRec.freeDiskBytes;
  // The replaced file's bytes count as room: with 100 bytes free and an old file of 50, 150 bytes
  // fit and 151 do not. The high half is widened before the shift, as a 32-bit value cannot be
  // shifted by 32.
  const ULONGLONG ownBytes = exists ? static_cast<ULONGLONG>(data.nFileSizeHigh) << 32 | data.nFileSizeLow : 0;
  // UINT64_MAX stands for no limit and is tested first, because adding ownBytes to it would wrap
  // around.
  if (freeBytes != UINT64_MAX && bytes.size() > freeBytes + ownBytes) return false;
  return funcWriteFileBytes(path, bytes);
}

UINT_PTR WINAPI funcFakeSetTimer(HWND, UINT_PTR, UINT period, TIMERPROC callback) {
  PluginSession &session = g_sessionStructRec;
  session.timerPeriods.push_back(period);
  // No timer runs; the callback is kept so that a scenario can call it when it wants a tick.
  session.timerCallback = callback;
  // An id of 0 would tell the plug-in that the timer could not be set.
  return session.nextTimerId;
}

BOOL WINAPI funcFakeKillTimer(HWND, UINT_PTR timerId) {
  g_sessionStructRec.killedTimers.push_back(timerId);
  return TRUE;
}

int WINAPI funcFakeMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  // Null texts become empty ones, since a std::wstring cannot be made from a null pointer.
  g_sessionStructRec.messageBoxes.push_back(
      MessageBoxCall{owner, text != nullptr ? text : L"", caption != nullptr ? caption : L"", type});
  // Answers at once, without a window or a modal loop.
  return g_sessionStructRec.messageBoxAnswer;
}

// The model's focus follows NPPM_ACTIVATEDOC, whatever window has the real keyboard focus.
HWND WINAPI funcFakeGetFocus() { return g_editorModelStructRec.focus; }

BOOL WINAPI funcFakeGetDiskFreeSpaceExW(LPCWSTR folder, PULARGE_INTEGER available, PULARGE_INTEGER total,
                                        PULARGE_INTEGER free) {
  const ULONGLONG freeBytes = g_sessionStructRec.freeDiskBytes;
  // Without a set limit the real volume answers. This call reaches the system, because only the
  // DLL's import is replaced and not the host's.
  if (freeBytes == UINT64_MAX) return GetDiskFreeSpaceExW(folder, available, total, free);
  for (PULARGE_INTEGER answer : {available, total, free})
    if (answer != nullptr) answer->QuadPart = freeBytes;
  return TRUE;
}

BOOL WINAPI funcFakeGetLastInputInfo(PLASTINPUTINFO input) {
  // The plug-in's own subtraction from the tick count gives idleMilliseconds back, also across the
  // counter's wrap, as both are unsigned. The starting value of 60000 looks like a minute without
  // input.
  input->dwTime = GetTickCount() - g_sessionStructRec.idleMilliseconds;
  return TRUE;
}

// The DLL replaces the main window's procedure through this import.
const char *const windowProcImport = sizeof(void *) == 8 ? "SetWindowLongPtrW" : "SetWindowLongW";

// In front of the DLL's procedure: only the scenario's own WM_ACTIVATEAPP gets through.
LRESULT CALLBACK funcActivationGateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Activations from the system get the default handling, and the plug-in does not see them.
  if (message == WM_ACTIVATEAPP && !funcTakePlayedActivation()) return DefWindowProcW(window, message, wParam, lParam);
  return CallWindowProcW(g_sessionStructRec.pluginWindowProc, window, message, wParam, lParam);
}

LONG_PTR WINAPI funcSpySetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  PluginSession &session = g_sessionStructRec;
  if (index == GWLP_WNDPROC) {
    // "gone" in the log covers a main window already destroyed as well as any other window.
    const bool main = window == session.mainWindow && IsWindow(window);
    const WNDPROC procedure = reinterpret_cast<WNDPROC>(value);
    // Handing back the host's procedure means that the plug-in takes its own out again.
    const bool host = procedure == session.hostWindowProc;
    const std::wstring call = (main ? L"main" : L"gone") + std::wstring(host ? L" host" : L" plugin");
    session.windowProcCalls.push_back(call);
    session.shutdownLog.push_back(L"plugin sets the procedure of " + call);
    // Set before the window's procedure changes, since the gate forwards through it. Null after a
    // restore makes the host's procedure look at the activation mark itself.
    session.pluginWindowProc = main && !host ? procedure : nullptr;
    // The window gets the gate in place of the plug-in's procedure, so that each message passes
    // the gate first.
    if (session.pluginWindowProc != nullptr) value = reinterpret_cast<LONG_PTR>(funcActivationGateProc);
  }
  // Returns the procedure that was there before. On the first replacement that is the host's own,
  // which the plug-in can call on and later hand back.
  return SetWindowLongPtrW(window, index, value);
}

int WINAPI funcSpyWritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR text, LPCWSTR file) {
  std::vector<std::wstring> &log = g_sessionStructRec.shutdownLog;
  // Several keys written in a row make one entry. A write after another event makes a new one, so
  // the log shows the order and not the number of writes.
  if (log.empty() || log.back() != L"plugin writes its ini file") log.push_back(L"plugin writes its ini file");
  return WritePrivateProfileStringW(section, key, text, file);
}

// Pumps the thread's messages until WM_QUIT.
void funcEndMessageLoop() {
  // WM_QUIT is delivered only when no posted messages are left, so the loop still dispatches what
  // was waiting.
  PostQuitMessage(0);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void funcBuildPluginsMenu() {
  PluginSession &session = g_sessionStructRec;
  HMENU bar = CreateMenu();
  session.pluginsMenu = CreatePopupMenu();
  // Its id lies below firstCommandId and cannot be taken for a command of the plug-in.
  AppendMenuW(session.pluginsMenu, MF_STRING, 100, L"Host's own entry");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(session.pluginsMenu), L"&Plugins");
  SetMenu(session.mainWindow, bar);
}

// Entries without a function are separators whatever their name; real
// commands get ids from 22000 upwards, written into the plug-in's table.
void funcAddPluginSubmenu(const wchar_t *name) {
  PluginSession &session = g_sessionStructRec;
  HMENU submenu = CreatePopupMenu();
  int nextId = firstCommandId;
  session.commandIds.clear();
  for (int i = 0; i < session.menuItemCount; ++i) {
    FuncItem &item = session.menuItems[i];
    if (item._pFunc == nullptr) {
      AppendMenuW(submenu, MF_SEPARATOR, 0, nullptr);
      // The 0 keeps the positions in step with the plug-in's table: command, separator, command
      // gives 22000, 0, 22001.
      session.commandIds.push_back(0);
      continue;
    }
    item._cmdID = nextId;
    AppendMenuW(submenu, MF_STRING, static_cast<UINT_PTR>(nextId), item._itemName);
    session.commandIds.push_back(nextId++);
  }
  // Goes in at position 0, above the host's own entry.
  InsertMenuW(session.pluginsMenu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), name);
}

template <typename Function> void funcResolve(Function &target, const char *name) {
  // A missing export gives null, which funcLoadPlugin tests at its end.
  FARPROC address = GetProcAddress(g_sessionStructRec.plugin, name);
  target = reinterpret_cast<Function>(reinterpret_cast<void *>(address));
}

}  // namespace

void funcCreateHostWindows() {
  PluginSession &session = g_sessionStructRec;
  // Drops everything an earlier session noted; the values below are those that must not start at
  // zero.
  session = PluginSession();
  session.nextTimerId = 0x51;
  session.messageBoxAnswer = IDOK;
  session.freeDiskBytes = UINT64_MAX;
  session.idleMilliseconds = 60000;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW mainClass = {};
  mainClass.lpfnWndProc = funcHostMainWindowProc;
  mainClass.hInstance = instance;
  mainClass.lpszClassName = mainWindowClass;
  // On a second start in the same process the class exists already; the call then fails, and the
  // first registration goes on serving.
  RegisterClassW(&mainClass);
  WNDCLASSW editingClass = mainClass;
  editingClass.lpfnWndProc = funcHostEditingWindowProc;
  editingClass.lpszClassName = editingWindowClass;
  RegisterClassW(&editingClass);
  session.mainWindow = funcCreateWindow(mainWindowClass, L"Test host", nullptr);
  session.mainEditingWindow = funcCreateWindow(editingWindowClass, L"view 0", session.mainWindow);
  session.secondEditingWindow = funcCreateWindow(editingWindowClass, L"view 1", session.mainWindow);
  session.hostWindowProc = funcHostMainWindowProc;
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  // Registers the status bar's class, without which the window below could not be created.
  InitCommonControlsEx(&controls);
  session.statusBar = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                      session.mainWindow, nullptr, instance, nullptr);
  funcBuildPluginsMenu();
  // Needs the menu and the status bar: the frame is computed with a menu, and the bar's parts are
  // laid out.
  funcSetEditorWidth(firstStartClientWidth);
  funcResetEditorModel(session.mainWindow, session.mainEditingWindow, session.secondEditingWindow,
                       funcWriteAsTheSystemDoes);
  // The hooks come after the reset, which sets them to null.
  g_editorModelStructRec.showErrorBox = funcShowEditorBox;
  g_editorModelStructRec.showDocument = funcShowDocument;
  g_editorModelStructRec.showStatusText = funcShowStatusText;
  g_editorModelStructRec.askFileName = funcAskFileName;
  g_editorModelStructRec.programFolder = funcHostFolder();
}

bool funcLoadPlugin(unsigned fakes) {
  PluginSession &session = g_sessionStructRec;
  session.plugin = LoadLibraryW((funcHostFolder() + L"\\plugins\\Tidemark\\Tidemark.dll").c_str());
  if (session.plugin == nullptr) return false;
  funcResolve(session.isUnicode, "isUnicode");
  funcResolve(session.messageProc, "messageProc");
  funcResolve(session.setInfo, "setInfo");
  funcResolve(session.getName, "getName");
  funcResolve(session.getFuncsArray, "getFuncsArray");
  funcResolve(session.beNotified, "beNotified");
  struct Replacement {
    unsigned fake;
    const char *name;
    void *function;
  };
  const Replacement replacements[] = {
      {fakeTimers, "SetTimer", reinterpret_cast<void *>(funcFakeSetTimer)},
      {fakeTimers, "KillTimer", reinterpret_cast<void *>(funcFakeKillTimer)},
      {fakeMessageBox, "MessageBoxW", reinterpret_cast<void *>(funcFakeMessageBoxW)},
      {fakeFocus, "GetFocus", reinterpret_cast<void *>(funcFakeGetFocus)},
      {fakeInput, "GetLastInputInfo", reinterpret_cast<void *>(funcFakeGetLastInputInfo)},
  };
  // The two spies are always put in, the fakes below only on request. All this happens before an
  // exported function of the plug-in is called.
  bool replaced = funcReplaceImport(session.plugin, "user32.dll", windowProcImport,
                                    reinterpret_cast<void *>(funcSpySetWindowLongPtrW)) &&
                  funcReplaceImport(session.plugin, "kernel32.dll", "WritePrivateProfileStringW",
                                    reinterpret_cast<void *>(funcSpyWritePrivateProfileStringW));
  // The fakes are bits; fakeTimers stands in two rows, so one bit replaces setting and killing
  // together.
  for (const Replacement &replacement : replacements)
    if (fakes & replacement.fake)
      replaced &= funcReplaceImport(session.plugin, "user32.dll", replacement.name, replacement.function);
  if (fakes & fakeDiskSpace)
    replaced &= funcReplaceImport(session.plugin, "kernel32.dll", "GetDiskFreeSpaceExW",
                                  reinterpret_cast<void *>(funcFakeGetDiskFreeSpaceExW));
  // One import that was not found or one missing export makes the whole load fail.
  return replaced && session.isUnicode != nullptr && session.messageProc != nullptr && session.setInfo != nullptr &&
         session.getName != nullptr && session.getFuncsArray != nullptr && session.beNotified != nullptr;
}

void funcConnectPlugin() {
  PluginSession &session = g_sessionStructRec;
  session.isUnicode();
  const std::wstring name = session.getName();
  session.setInfo(NppData{session.mainWindow, session.mainEditingWindow, session.secondEditingWindow});
  // Points into the DLL's own table, which is valid until FreeLibrary. The call also sets the
  // count that the submenu needs.
  session.menuItems = session.getFuncsArray(&session.menuItemCount);
  funcAddPluginSubmenu(name.c_str());
}

void funcNotify(UINT code) {
  // Zeroed, so that fields the notification does not use hold no stray values.
  SCNotification notification = {};
  notification.nmhdr.hwndFrom = g_sessionStructRec.mainWindow;
  notification.nmhdr.code = code;
  g_sessionStructRec.beNotified(&notification);
}

void funcSendReady() { funcNotify(NPPN_READY); }

void funcRunMenuCommand(int position) {
  const PluginSession &session = g_sessionStructRec;
  // Positions count from 1 and include separators: position 2 is commandIds[1]. One out of range
  // does nothing, nor does a separator.
  if (position < 1 || static_cast<std::size_t>(position) > session.commandIds.size()) return;
  const int id = session.commandIds[static_cast<std::size_t>(position) - 1];
  // Sent to the window and not called directly, so that it passes through the plug-in's window
  // procedure as a real menu choice does.
  if (id != 0) funcSendToMainWindow(WM_COMMAND, static_cast<WPARAM>(id), 0);
}

LRESULT funcSendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  // Set before sending, because the receiving procedure reads it during the call. Any other
  // message clears the mark.
  g_sessionStructRec.activationPlayed = message == WM_ACTIVATEAPP;
  return SendMessageW(g_sessionStructRec.mainWindow, message, wParam, lParam);
}

// FALSE says that the application loses the activation.
void funcDeactivate() { funcSendToMainWindow(WM_ACTIVATEAPP, FALSE, 0); }

WNDPROC funcMainWindowProc() {
  const WNDPROC procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(g_sessionStructRec.mainWindow, GWLP_WNDPROC));
  // Gives the procedure that the plug-in installed in place of the gate, so that a scenario can
  // compare it with the host's.
  return procedure == funcActivationGateProc ? g_sessionStructRec.pluginWindowProc : procedure;
}

void funcSetEditorWidth(int clientWidth) {
  const PluginSession &session = g_sessionStructRec;
  RECT frame = {0, 0, clientWidth, 700};
  // Adds borders, title and menu, so that the client area and not the frame gets the wanted width.
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, TRUE, 0);
  SetWindowPos(session.mainWindow, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client = {};
  GetClientRect(session.mainWindow, &client);
  // Makes the bar fit itself to the frame's new width before its parts are set.
  SendMessageW(session.statusBar, WM_SIZE, 0, 0);
  const int width = client.right;
  // Right edges of the six parts. A width of 1000 gives 225, 445, 645, 795 and 900, and -1 runs to
  // the bar's end. The first part takes up a change of width; the others keep theirs.
  int edges[] = {width - 775, width - 555, width - 355, width - 205, width - 100, -1};
  SendMessageW(session.statusBar, SB_SETPARTS, 6, reinterpret_cast<LPARAM>(edges));
}

void funcTypeKeys(const std::wstring &text) {
  // Posted, so the keys wait until a loop runs, and the window is fixed now. A file-name prompt
  // that opens first swallows them.
  for (wchar_t key : text) PostMessageW(g_editorModelStructRec.focus, WM_CHAR, key, 1);
}

void funcPumpMessages() {
  MSG message;
  // Returns as soon as the queue is empty, without waiting for further messages.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void funcUnloadPlugin() {
  PluginSession &session = g_sessionStructRec;
  // A second call does nothing, nor does one after a load that found no DLL.
  if (session.plugin == nullptr) return;
  std::vector<std::wstring> &log = session.shutdownLog;
  log.push_back(L"notify 1019");
  funcNotify(NPPN_BEFORESHUTDOWN);
  log.push_back(L"documents closed");
  // The documents go between the two notifications, so that at NPPN_SHUTDOWN the plug-in finds an
  // editor without documents.
  for (ModelView &view : g_editorModelStructRec.views) {
    view.documents.clear();
    view.currentIndex = -1;
  }
  log.push_back(L"notify 1009");
  funcNotify(NPPN_SHUTDOWN);
  log.push_back(L"main window destroyed");
  // The DLL is still loaded here, because its procedure may still sit on the window and receive
  // the messages of the destruction.
  DestroyWindow(session.mainWindow);
  log.push_back(L"message loop ended");
  // Waiting messages are dispatched before the library goes, as some may lead into its code.
  funcEndMessageLoop();
  log.push_back(L"FreeLibrary");
  FreeLibrary(session.plugin);
  // Also keeps funcCommandOfId from reading the table that went with the DLL.
  session.plugin = nullptr;
}

bool funcReplaceImport(HMODULE module, const char *dllName, const char *functionName, void *replacement) {
  // A module handle is the address the module is loaded at, and the offsets in its headers count
  // from there.
  BYTE *base = reinterpret_cast<BYTE *>(module);
  const IMAGE_DOS_HEADER *dosHeader = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
  const IMAGE_NT_HEADERS *ntHeaders = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dosHeader->e_lfanew);
  const IMAGE_DATA_DIRECTORY &imports = ntHeaders->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return false;
  for (const IMAGE_IMPORT_DESCRIPTOR *descriptor =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    // DLL names are compared without regard to case, function names exactly.
    if (lstrcmpiA(reinterpret_cast<const char *>(base + descriptor->Name), dllName) != 0) continue;
    // After loading, FirstThunk holds the functions' addresses, and the names are found through
    // OriginalFirstThunk. Both arrays have the same order, so names and slots advance together.
    DWORD namesOffset = descriptor->OriginalFirstThunk != 0 ? descriptor->OriginalFirstThunk : descriptor->FirstThunk;
    const IMAGE_THUNK_DATA *names = reinterpret_cast<const IMAGE_THUNK_DATA *>(base + namesOffset);
    IMAGE_THUNK_DATA *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + descriptor->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by number has no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const IMAGE_IMPORT_BY_NAME *byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
      if (lstrcmpA(reinterpret_cast<const char *>(byName->Name), functionName) != 0) continue;
      DWORD protection = 0;
      // The table may be write-protected, and the assignment would then fault. The second call
      // puts the old protection back and needs a valid pointer for its last argument too.
      VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &protection);
      // Redirects this module's calls only; the host and other modules still reach the system's
      // function.
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection, &protection);
      return true;
    }
  }
  return false;
}

bool funcStartEditor(const std::string &iniOptions, unsigned fakes, EditorSetUp setUp) {
  funcCreateHostWindows();
  std::wstring configFolder;
  if (setUp == portableEditor) {
    // An empty doLocalConf.xml beside the program marks a portable Notepad++, which keeps its
    // settings in its own folder.
    funcWriteFileBytes(funcHostFolder() + L"\\doLocalConf.xml", "");
    configFolder = funcHostFolder() + L"\\plugins\\Config";
  } else {
    configFolder = funcWorkFolder() + L"\\profile\\Notepad++\\plugins\\Config";
    SHCreateDirectoryExW(nullptr, configFolder.c_str(), nullptr);
  }
  // Has to stand before funcSettingsFile is used, which builds its path from this folder.
  g_editorModelStructRec.configFolder = configFolder;
  // Without options no settings file is written, and in the portable set-up the folder is not
  // created either.
  if (!iniOptions.empty()) {
    SHCreateDirectoryExW(nullptr, configFolder.c_str(), nullptr);
    // The options are whole lines of the one section, such as key=value.
    funcWriteFileBytes(funcSettingsFile(), "[Options]\r\n" + iniOptions);
  }
  // On failure the plug-in has been given neither windows nor a notification.
  if (!funcLoadPlugin(fakes)) return false;
  funcConnectPlugin();
  funcSendReady();
  return true;
}

std::wstring funcSettingsFile() { return g_editorModelStructRec.configFolder + L"\\Tidemark.ini"; }

std::wstring funcWorkFolder() {
  wchar_t folder[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, folder);
  return folder;
}

std::wstring funcHostFolder() {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  // Without a backslash at the end, so callers add their own: "C:\t\host.exe" gives "C:\t".
  return folder.substr(0, folder.rfind(L'\\'));
}

// True for a folder as well.
bool funcFileExists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string funcReadFileBytes(const std::wstring &path) {
  std::string bytes;
  FILE *file = _wfopen(path.c_str(), L"rb");
  // A file that cannot be opened reads like an empty one; funcFileExists tells a missing one
  // apart.
  if (file == nullptr) return bytes;
  char chunk[4096];
  std::size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, count);
  std::fclose(file);
  return bytes;
}

bool funcWriteFileBytes(const std::wstring &path, const std::string &bytes) {
  // Binary, so that line ends reach the disk as given; an existing file is replaced.
  FILE *file = _wfopen(path.c_str(), L"wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close comes first in the condition, so it happens after a short write too. Its result
  // counts, because buffered bytes may be written only then and fail, as on a full disk.
  return std::fclose(file) == 0 && written;
}

}  // namespace quilltest::tidemark
