#pragma once
// The question of the find and replace commands: one line of text typed with
// the editor's own input (the 2-/3-beolsik automaton, the drawn glyphs), a
// label below it and the search options, which F2 (Latin case), F3
// (direction) and F4 (a consonant standing for its syllables) switch. Enter
// ends it with IDOK, Escape with IDCANCEL.
#include <memory>
#include <string>
#include <string_view>

#include "engine/EditBuffer.h"
#include "engine/Find.h"
#include "glyphs/FontSet.h"
#include "platform/Dialog.h"

inline constexpr const char* FindBoxResource = "FindBox";

class TFindDlg : public TDialog {
public:
    // label: Johab bytes drawn under the line; text: what the line starts
    // with; layout2: the keyboard layout it is typed in.
    TFindDlg(TWindow* parent, TFontSet& fonts, std::string_view label, std::string_view text,
             const FindOptions& options, int16 layout2);
    ~TFindDlg() override;

    const char* GetClassName() override;
    void SetupWindow() override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;
    void Ok(TMessage& msg) override;

    // The line as typed (a syllable still in composition included).
    [[nodiscard]] std::string Text() const { return text_; }
    [[nodiscard]] const FindOptions& Options() const { return options_; }
    [[nodiscard]] TEditBuffer* Field() { return field_.get(); }

private:
    void WMSize(TMessage& msg);
    void WMSetFocus(TMessage& msg);
    void WMKillFocus(TMessage& msg);
    void WMKeyDown(TMessage& msg);
    void WMChar(TMessage& msg);
    void WMDestroy(TMessage& msg);
    void Capture();
    // An offered text stops being offered: KeepOffered keeps it to edit,
    // ClearOffered empties the field for what is typed next.
    void KeepOffered();
    void ClearOffered();
    void Finish(int result);

    TFontSet& fonts_;
    std::string label_;
    std::string text_;
    FindOptions options_;
    int16 layout2_;
    std::unique_ptr<TEditBuffer> field_;
    bool offered_ = false; // the last search's text, not yet typed over
};

// Registers the dialog template of the question when it is missing.
void RegisterFindBox();
