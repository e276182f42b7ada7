#pragma once
// The frame's code converter record: the code in which files opened from now
// on are read. Editor windows and their text files refer to the frame's one.
#include "codes/HangulCode.h"

struct TCodeConverter {
    int16 readCode = CodeSangyong;
    int16 reserved = 1; // set at creation, never read
};
