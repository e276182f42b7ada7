#pragma once
// A document of one line in a window nobody sees, typed into key by key in
// Hangul mode through the editor's own character entry: what the line holds
// afterwards is what the editor would have composed from those keys. Slow (it
// draws every key); Typist uses it only for keys whose effect depends on the
// line, Backspace and Tab.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Types.h"

class TypistWindow;

class EditorTypist {
public:
    // layout2: 1 the 2-beolsik layout, 0 the 3-beolsik layout.
    explicit EditorTypist(int16 layout2);
    ~EditorTypist();
    EditorTypist(const EditorTypist&) = delete;
    EditorTypist& operator=(const EditorTypist&) = delete;

    // Types each ASCII character of keys as one key press, Shift held for
    // upper-case letters and the shifted symbols of a US keyboard, starting on
    // an empty line in Hangul mode, and returns the Johab bytes the document
    // holds then (a syllable still in composition committed). Keys may be any
    // length: the committed text is taken out of the line before it fills.
    std::string Type(std::string_view keys);

    // The same in pieces: Continue types keys on the line the pieces before
    // began, appending the text that has left the line to out; Finish
    // commits the syllable in composition, appends the rest of the line and
    // starts an empty one.
    void Continue(std::string_view keys, std::string& out);
    void Finish(std::string& out);

private:
    std::unique_ptr<TypistWindow> window_;
};
