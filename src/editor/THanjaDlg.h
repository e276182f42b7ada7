#pragma once
// The candidate list of the Hanja key, drawn with the program's own glyphs:
// a heading, then nine candidates a page, each numbered, as the replacement,
// what it replaces and its meaning (韓國 한국 대한민국). The arrow keys move
// the mark, Page Up and Page Down turn pages, Enter takes the marked one, a
// digit 1-9 or a click the one of that row; Escape ends with IDCANCEL.
#include <optional>
#include <string>
#include <vector>

#include "engine/HanjaConversion.h"
#include "glyphs/FontSet.h"
#include "platform/Dialog.h"

inline constexpr const char* HanjaBoxResource = "HanjaBox";

class THanjaDlg : public TDialog {
public:
    static constexpr int PageRows = 9;
    static constexpr int RowPixels = 20;
    static constexpr int Cells = 60; // the width of a row

    // toHanja: the candidates are Hanja (else Hangul readings of Hanja).
    THanjaDlg(TWindow* parent, TFontSet& fonts, const std::vector<HanjaChoice>& choices,
              bool toHanja);
    ~THanjaDlg() override;

    const char* GetClassName() override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;
    // Enter (the dialog's OK): the marked candidate.
    void Ok(TMessage& msg) override;

    // The candidate taken (an index of the list), -1 until one is.
    [[nodiscard]] int Chosen() const { return chosen_; }
    [[nodiscard]] int Marked() const { return marked_; }
    // The Johab text of a row as drawn: "N replacement original meaning",
    // cut to the row's width at a whole character.
    [[nodiscard]] std::string RowText(int index) const;

private:
    void WMKeyDown(TMessage& msg);
    void WMChar(TMessage& msg);
    void WMLButtonDown(TMessage& msg);
    void Mark(int index);
    void Choose(int index);
    [[nodiscard]] int PageStart() const { return marked_ / PageRows * PageRows; }

    TFontSet& fonts_;
    const std::vector<HanjaChoice>& choices_;
    bool toHanja_;
    int marked_ = 0;
    int chosen_ = -1;
};

// Registers the dialog template of the list when it is missing.
void RegisterHanjaBox();

// The Hanja key's question about the target of buffer: the candidate taken
// from the list, or none (a beep when there is nothing to convert or no
// candidate, a message when the dictionary could not be read, nothing after
// Escape). Nothing is changed.
std::optional<HanjaChoice> AskHanjaChoice(TWindow& owner, TFontSet& fonts,
                                          const HanjaTarget& target);
