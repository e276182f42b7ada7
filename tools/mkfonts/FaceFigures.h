#pragma once
// What a reader sees of a built Hangul font beyond the ink agreement: whether
// two syllables come out as one picture, how the lone jamo look against the
// source's own compatibility jamo, and how much ink the face lays down.
#include <cstddef>
#include <span>

#include "Agreement.h"
#include "Cell.h"
#include "SourceFont.h"
#include "glyphs/FontSet.h"

// The 16 x 16 picture ComposeGlyph draws for a Johab code.
Cell ComposedCell(const TFontSet& fontSet, WORD code);

// How many of the syllables share their composed picture with another of them.
std::size_t SharedPictures(const TFontSet& fontSet, std::span<const char32_t> syllables);

// The 51 compatibility jamo (lone initials, lone finals, lone vowels) composed
// alone, against the source's own pictures of U+3131-U+3163, pixel for pixel.
AgreementStats LoneJamoAgreement(const TFontSet& fontSet, const SourceFont& source);

// The same, as shapes: a lone jamo is drawn small where it stands in a
// syllable, the source's compatibility jamo fills the cell, so each picture's
// ink box is stretched to one common square before they are compared. A
// stroke that is not the jamo's own (a stem beside ㄱ, a stray dot beside ㅏ)
// still costs, as it changes the box and the shape in it.
AgreementStats LoneJamoShapes(const TFontSet& fontSet, const SourceFont& source);

// Intersection over union of two pictures' ink, each stretched from its ink
// box to the same square; two blank pictures agree fully, one blank not at all.
double ShapeAgreement(const Cell& a, const Cell& b);

// Mean ink pixels of the composed syllables, and of the source's own.
double MeanComposedInk(const TFontSet& fontSet, std::span<const char32_t> syllables);
double MeanSourceInk(const SourceFont& source, std::span<const char32_t> syllables);
