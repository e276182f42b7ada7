#pragma once
// The platform's state: one object holding what every service keeps, so
// that their lifetimes are fixed by the order of its members. Windows left
// over at exit are destroyed first (they are the last member), while every
// service their destruction calls (message queue, resources, handles,
// application, memory, keyboard, GDI, clipboard, modal service, menus,
// caret, host, open text streams, file faults, files) is still there.
// Not for program code.
#include "platform/Caret.h"
#include "platform/FileFaults.h"
#include "platform/Host.h"
#include "platform/Keyboard.h"
#include "platform/Memory.h"
#include "platform/Menu.h"
#include "platform/Messages.h"
#include "platform/ModalService.h"
#include "platform/Resources.h"
#include "platform/detail/GdiObjects.h"
#include "platform/detail/WindowState.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TApplication;
class TextStream;

namespace platform_detail {

struct FileState {
    std::string dataDirectory; // set by SetDataDirectory; empty: beside the program
};

inline constexpr std::size_t kFileOpKinds = 8;
static_assert(static_cast<std::size_t>(FileOp::Link) + 1 == kFileOpKinds);

struct FileFaultState {
    FileFaultHook hook;
    std::array<int, kFileOpKinds> calls{}; // by FileOp, since the hook was set
};

// Deletes a stream where TextStream is complete (TextStream.cpp).
struct TextStreamDeleter {
    void operator()(TextStream* stream) const;
};

using OwnedTextStream = std::unique_ptr<TextStream, TextStreamDeleter>;

// Open streams, owned here so the C-style handle calls need no raw new/delete.
struct TextStreamState {
    std::unordered_map<TextStream*, OwnedTextStream> open;
};

struct HostSlot {
    HeadlessHost headless; // used while no other host is installed
    Host* installed = nullptr;
};

struct MenuState {
    std::unordered_map<HMENU, MenuInfo> menus;
    unsigned long generation = 0;
};

struct ModalSlot {
    ScriptedModalService scripted; // used while no other service is installed
    ModalService* installed = nullptr;
};

struct ClipboardState {
    bool open = false;
    HWND opener = 0;
    HWND owner = 0;
    HGLOBAL text = 0;
    bool changed = false;
};

struct KeyboardState {
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
    std::unordered_map<HACCEL, std::vector<ACCEL>> tables;
};

// One slot of the block table; 24 bytes, one for every line of every document.
struct MemoryBlock {
    std::unique_ptr<BYTE[]> bytes; // nullptr while the slot is free
    DWORD size = 0;
    std::uint16_t flags = 0;
    std::uint16_t locks = 0;
    HGLOBAL handle = 0; // the slot's handle, or the last one it had; 0 never used
};

// Blocks take handles of their own, above the 16-bit range of the other
// handles, so documents with many line blocks never crowd windows out. A
// handle is its slot in the table (the low bits) and the count of the slot's
// uses (the high bits): finding a block is an index, and a freed handle
// stays invalid until its slot has been used thousands of times again.
inline constexpr HGLOBAL kFirstBlockHandle = 0x00100000;
inline constexpr HGLOBAL kBlockSlotMask = kFirstBlockHandle - 1;

struct MemoryState {
    std::vector<MemoryBlock> blocks; // by slot
    std::deque<HGLOBAL> freeSlots;   // oldest first, so handles come back late
    std::size_t live = 0;
    AllocFailureHook hook;
    int callsSinceHook = 0;
    int totalCalls = 0;
};

struct ApplicationState {
    TApplication* current = nullptr;
    bool lowMemory = false;
};

inline constexpr HANDLE kHandleLimit = 0x10000;

struct HandlePool {
    std::vector<bool> used = std::vector<bool>(kHandleLimit, false);
    HANDLE next = 1;
};

struct BitmapResource {
    bool mono = true;
    MonoBits bits;
    Surface pixels;
};

struct CursorObject {
    WORD systemId = 0;
    const CursorResource* picture = nullptr;
};

struct ResourceState {
    std::map<std::string, BitmapResource> bitmaps;
    std::map<std::string, CursorResource> cursors;
    std::map<std::string, Surface> icons;
    std::map<std::string, DialogTemplate> dialogs;
    std::map<std::string, std::vector<MenuTemplateItem>> menus;
    std::map<std::string, std::vector<ACCEL>> accelerators;
    // Cursor and icon handles: one per system id or resource name.
    std::unordered_map<HCURSOR, CursorObject> cursorHandles;
    std::map<std::string, HCURSOR> cursorByName;
    std::map<WORD, HCURSOR> cursorById;
    std::unordered_map<HICON, const Surface*> iconHandles;
    std::map<std::string, HICON> iconByName;
    std::map<WORD, HICON> iconById;
    HCURSOR current = 0;
};

struct MessageState {
    std::deque<MSG> queue;
    bool quit = false;
    int exitCode = 0;
};

// Members in the order their services must outlive each other: each one is
// destroyed before the ones above it. The file services come first: a window
// destroyed at exit may still close or write its files, which asks the
// fault hook. Resources take handles from the pool. The message queue
// outlives the windows, whose destruction may still post to it
// (PostQuitMessage from a WM_DESTROY).
struct PlatformState {
    FileState files;
    FileFaultState fileFaults;
    TextStreamState textStreams;
    HostSlot host;
    CaretState caret;
    MenuState menus;
    ModalSlot modal;
    ClipboardState clipboard;
    GdiState gdi;
    KeyboardState keyboard;
    MemoryState memory;
    ApplicationState application;
    HandlePool handles;
    ResourceState resources;
    MessageState messages;
    WindowState windows;
};

PlatformState& State();

} // namespace platform_detail
