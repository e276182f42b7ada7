#pragma once
// The syllable in composition: not yet part of the line, drawn over the caret
// cell, written into the line only when it is committed.
#include "engine/EditBuffer.h"
#include "platform/Types.h"

// 1 while a syllable is in composition (Hangul mode and a state other than 0).
int InComposition(const TEditBuffer& buffer);

// Draws the two bytes of code as a two-cell strip at the caret; the text is
// not touched.
void DrawSyllableAtCaret(TEditBuffer& buffer, HWND window, uint16 code);

// Writes the syllable in composition at the cursor and ends the composition.
// The caller moves the cursor and caret past it. 1 when a syllable was
// written, 0 when none was in composition.
int CommitSyllable(TEditBuffer& buffer, HWND window);

// CommitSyllable, then the cursor and the caret column step over the two
// cells it wrote (the caret is not placed). 1 when a syllable was written.
int CommitAndStepOver(TEditBuffer& buffer, HWND window);

// Backspace while a syllable is in composition: takes back its last key and
// redraws the caret cell. The text and modified stay as they are.
void BackspaceInComposition(TEditBuffer& buffer, HWND window);
