#pragma once
// The menu bar as data: six popups of up to eighteen entries each. Entry 0
// of a popup is its title, entries 1 to 17 its items; id 0 ends the items and
// MenuSeparator marks a separator. Labels are Johab; the byte 0x07 ("\a")
// separates a label from its key name, and every label's byte length is
// checked at compile time against the length it was designed with.
#include <array>
#include <cstddef>

#include "codes/JohabLiteral.h"
#include "platform/Types.h"
#include "shell/ShellCommands.h"

inline constexpr std::size_t MenuLabelCapacity = 48;
using MenuLabel = JohabText<MenuLabelCapacity>;

inline constexpr WORD MenuSeparator = 0x0800;
inline constexpr int MenuPopups = 6;
inline constexpr int MenuEntriesPerPopup = 18;
inline constexpr int WindowListPopup = 5;

struct MenuEntry {
    WORD id = 0;
    MenuLabel label{};  // empty for separators and the entries after the end
    HBITMAP bitmap = 0; // 0 in the table; the builder stores the rendered label
    WORD extraFlags = 0;
};

using MenuPopup = std::array<MenuEntry, MenuEntriesPerPopup>;
using MenuTableType = std::array<MenuPopup, MenuPopups>;

// A label of exactly Length bytes.
template <std::size_t Length, std::size_t N>
consteval MenuLabel Label(const char (&utf8)[N]) {
    // Encode, not JohabIn: some compilers reject a consteval call nested in another.
    const JohabText<N> encoded = johab_literal_detail::Encode(utf8);
    if (encoded.size() != Length || encoded.size() >= MenuLabelCapacity) {
        johab_literal_detail::literal_has_wrong_byte_length();
    }
    MenuLabel label{};
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        label.text[i] = encoded.text[i];
    }
    label.length = encoded.size();
    return label;
}

constexpr MenuEntry Item(UINT id, MenuLabel label) {
    return MenuEntry{static_cast<WORD>(id), label, 0, 0};
}
constexpr MenuEntry Title(MenuLabel label) {
    return MenuEntry{0, label, 0, 0};
}
inline constexpr MenuEntry Separator{MenuSeparator, {}, 0, 0};
inline constexpr MenuEntry End{0, {}, 0, 0};

// clang-format off
inline constexpr MenuTableType MenuTable{{
    {{
        Title(Label<8>(" 서류철 ")),
        Item(CM_NEWWINDOW,    Label<13>("New File  \aF2")),
        Item(CM_OPENFILE,     Label<13>("불러 오기 \aF3")),
        Item(CM_SAVEFILE,     Label<13>("저장 하기 \aF4")),
        Item(CM_SAVEFILEAS,   Label<10>("Save As...")),
        Item(CM_SAVEALL,      Label<8>("Save All")),
        Separator,
        Item(CM_QUIT,         Label<13>("끝  \aCtrl+F12")),
        Separator,
        Item(CM_ABOUT,        Label<13>("[달모에]은...")),
        End,
    }},
    {{
        Title(Label<6>(" 편집 ")),
        Item(CM_UNDO,         Label<17>("되살리기  \aCtrl+Z")),
        Item(CM_REDO,         Label<23>("다시하기  \aCtrl+Shift+Z")),
        Separator,
        Item(CM_CUT,          Label<19>("CutToClip \aCtrl+Del")),
        Item(CM_COPY,         Label<19>("CopyToClip\aCtrl+Ins")),
        Item(CM_PASTE,        Label<20>("Paste     \aShift+Ins")),
        Separator,
        Item(CM_BLOCKDELETE,  Label<19>("블럭삭제  \aShift+F5")),
        Item(CM_BLOCKMOVE,    Label<19>("블럭이동  \aShift+F6")),
        Item(CM_BLOCKCOPY,    Label<19>("블럭복사  \aShift+F7")),
        Separator,
        Item(CM_LINEDELETE,   Label<20>("한줄삭제  \aShift+Del")),
        Separator,
        Item(CM_FIND,         Label<13>("찾기      \aF5")),
        Item(CM_FINDNEXT,     Label<13>("다음찾기  \aF6")),
        Item(CM_REPLACE,      Label<13>("바꾸기    \aF7")),
        End,
    }},
    {{
        Title(Label<10>(" 자판문자 ")),
        Item(CM_SPECIALCHARS, Label<11>("특수문자\aF9")),
        Separator,
        Item(CM_2BEOLSIK,     Label<11>("2 벌식  \aF8")),
        Item(CM_3BEOLSIK,     Label<11>("3 벌식  \aF8")),
        Separator,
        Item(CM_CLASSICKEYS,  Label<9>("고전 글쇠")),
        End, End, End, End,
    }},
    {{
        Title(Label<10>(" 한글코드 ")),
        Item(CM_READCODE1,     Label<11>("상용 조합형")),
        Item(CM_READCODE1 + 1, Label<11>("삼성 조합형")),
        Item(CM_READCODE1 + 2, Label<11>("금성 조합형")),
        Item(CM_READCODE1 + 3, Label<11>("도깨비 II형")),
        Item(CM_READCODE1 + 4, Label<11>("KS   조합형")),
        Item(CM_READCODE1 + 5, Label<11>("KS   완성형")),
        Item(CM_READCODE7,     Label<11>("7Bit 완성형")),
        Item(CM_READCODEUTF8,  Label<11>("UTF-8  코드")),
        Item(CM_READCODECP949, Label<11>("확장 완성형")),
        Separator,
        Item(CM_SRCCODE,       Label<13>("소스화일 코드")),
        Item(CM_DESTCODE,      Label<13>("저장화일 코드")),
    }},
    {{
        Title(Label<7>(" 글꼴  ")),
        Item(CM_FONT_ENGLISH,  Label<11>("영문 명조체")),
        Item(CM_FONT_ENGGODIC, Label<11>("영문 고딕체")),
        Item(CM_FONT_ENG1,     Label<9>("영문  (1)")),
        Item(CM_FONT_ENG2,     Label<9>("영문  (2)")),
        Separator,
        Item(CM_FONT_HANGUL,   Label<11>("한글 명조체")),
        Item(CM_FONT_HANHWP,   Label<11>("한글 하안글")),
        Item(CM_FONT_HANGODIC, Label<11>("한글 고딕체")),
        Item(CM_FONT_HANSAM,   Label<11>("한글 샘물체")),
        Item(CM_FONT_HAN1,     Label<9>("한글  (1)")),
    }},
    {{
        Title(Label<13>("  [<Window>] ")),
        Item(CM_TILE,          Label<4>("Tile")),
        Item(CM_CASCADE,       Label<7>("Cascade")),
        Item(CM_ARRANGE,       Label<11>("아이콘 정렬")),
        Item(CM_TOOLBAR,       Label<11>("가로 막대기")),
        Item(CM_CLOSEALL,      Label<11>("모두 닫는다")),
        Separator,
        Item(CM_SAVESTATE,     Label<10>("Save State")),
        Item(CM_RESTORESTATE,  Label<13>("Restore State")),
        End, End,
    }},
}};
// clang-format on

// The one item outside the table: a plain item ending the menu bar.
inline constexpr MenuEntry HelpItem = Item(CM_STATUSBOX, Label<11>("  도움말\aF1"));
