#pragma once
// Opening a file of unknown code: the file-open dialog offers to detect the
// code besides reading in the current read code; the detected code becomes
// the window's read and save code, and its caption names it.
#include <string>
#include <vector>

class THanFrame;
class THangulEditor;

// The file-open dialog's choices: detection first (what the command line
// does, and what the README promises), then the read code.
inline constexpr int DetectCodeChoice = 0;
inline constexpr int ReadCodeChoice = 1;
std::vector<std::string> OpenCodeChoices(int readCode);

// The code of the file at path from its first bytes, as hanconv --detect
// finds it (1 to 9); 0 when unknown or unreadable.
int DetectFileCode(const char* path);

// Opens path as File Open does (OpenDocument), in its detected code (the
// frame's read code when none is found); the read code stays as it was.
THangulEditor* OpenDetected(THanFrame& frame, const std::string& path);

// Opens a file named on the command line or dropped from a file manager: in
// its detected code when it holds anything but ASCII (today's desktop files
// are mostly UTF-8, old ones Johab or KS C 5601) or is 7-bit Korean that
// detection is sure of, else in the read code, in which ASCII reads the same.
THangulEditor* OpenFromDesktop(THanFrame& frame, const std::string& path);
