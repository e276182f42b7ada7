#pragma once
// What each pass of a Hangul face's build does to the font: after every pass
// of its plan, how closely the composed syllables match the source, how much
// ink they lay down and how many of the 11172 compose to a picture of their
// own, so that a change to a pass or a plan shows where it helps or hurts.
#include <iosfwd>

#include "HangulFont.h"

void TraceFace(const HangulFace& face, std::ostream& out);
