#include "shell/OpenDetected.h"

#include <algorithm>
#include <span>
#include <vector>

#include "codes/DetectCode.h"
#include "codes/HangulCode.h"
#include "editor/THangulEditor.h"
#include "editor/UnconvertibleChars.h"
#include "platform/Files.h"
#include "shell/THanFrame.h"

namespace {

// Enough for the detection to be sure; more than the editor loads.
constexpr UINT DetectSample = 1u << 20;

} // namespace

std::vector<std::string> OpenCodeChoices(int readCode) {
    return {"Detect the code", std::string("Read as ") + CodeLatinName(readCode) + " (code " +
                                   std::to_string(readCode) + ")"};
}

namespace {

// The first bytes of the file at path; empty when it cannot be read.
std::vector<BYTE> ReadSample(const char* path) {
    // Only a regular file has a sample: a FIFO would hang the open.
    const HFILE file = OpenRegularFile(path, nullptr);
    if (file < 0) {
        return {};
    }
    std::vector<BYTE> sample(DetectSample);
    UINT size = 0;
    while (size < DetectSample) {
        const UINT n = _lread(file, sample.data() + size, DetectSample - size);
        if (n == 0 || n == static_cast<UINT>(-1)) {
            break;
        }
        size += n;
    }
    _lclose(file);
    sample.resize(size);
    return sample;
}

} // namespace

int DetectFileCode(const char* path) {
    const std::vector<BYTE> sample = ReadSample(path);
    return sample.empty() ? 0 : DetectCode(sample).code;
}

namespace {

// Opens path in the detected code (0: unknown, the read code).
THangulEditor* OpenInDetectedCode(THanFrame& frame, const std::string& path, int detected) {
    const int16 readCode = frame.codeConverter->readCode;
    const auto code = static_cast<int16>(detected != 0 ? detected : readCode);
    frame.codeConverter->readCode = code;
    THangulEditor* editor = frame.OpenDocument(path);
    frame.codeConverter->readCode = readCode;
    if (editor == nullptr || editor->untitled != 0) {
        return editor;
    }
    editor->saveCode = code;
    editor->codeNote = detected != 0
                           ? std::string("detected: ") + CodeLatinName(code)
                           : std::string("code not detected, read as ") + CodeLatinName(code);
    editor->SetFileName(editor->fileName.c_str());
    return editor;
}

} // namespace

THangulEditor* OpenDetected(THanFrame& frame, const std::string& path) {
    return OpenInDetectedCode(frame, path, DetectFileCode(path.c_str()));
}

THangulEditor* OpenFromDesktop(THanFrame& frame, const std::string& path) {
    const std::vector<BYTE> sample = ReadSample(path.c_str());
    const Detection detected = sample.empty() ? Detection{} : DetectCode(sample);
    // ASCII reads alike in every code but the 7-bit one: it opens in the read
    // code, unless it is 7-bit Korean beyond doubt.
    const bool plain = std::all_of(sample.begin(), sample.end(), [](BYTE b) { return b < 0x80; });
    if (plain && !(detected.code == Code7Bit && detected.confidence >= 1.0)) {
        return frame.OpenDocument(path);
    }
    return OpenInDetectedCode(frame, path, detected.code);
}
