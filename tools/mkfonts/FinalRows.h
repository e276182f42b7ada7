#pragma once
// Keeps the finals that a lone final is drawn with (ㄳ typed alone, or ㄱ
// with a final and no vowel) in the rows where finals stand. The fit may let
// a final carry a stray pixel of the vowels above it where that helps a few
// syllables; drawn alone, the final then shows it.
#include "JamoFit.h"

// The rows run up from the set's fullest row for as long as a row holds at
// least a twentieth of that one's ink, and one row further; a piece of ink
// wholly above them goes, one that reaches into them stays (a tall ㄴ in a
// hand-written face). Only that set: elsewhere the same cut made everyday
// prose (는, 은) read worse. rowShare is the share of the fullest row's ink
// a row must hold to count. Returns how many pixels were taken out.
int KeepLoneFinalsInTheirRows(HangulGlyphs& glyphs, double rowShare);
