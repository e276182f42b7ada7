// Feeds arbitrary bytes to the three font loaders as file contents of any
// length, then composes every two-byte character and draws the rest of the
// input as text, so whatever a font file holds, nothing reads or writes
// outside its buffers.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "glyphs/ComposeGlyph.h"
#include "glyphs/DrawStrip.h"
#include "glyphs/FontSet.h"
#include "platform/Gdi.h"
#include "platform/ModalService.h"

namespace {

std::string ScratchPath() {
    return "/tmp/dalmoe-glyphs-fuzz-" + std::to_string(getpid()) + ".fnt";
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScriptedModalService modal;
    static ScopedModalService scoped(modal);
    modal.Clear();

    // The first two bytes split the input: a font file, then a text.
    const std::size_t split = size >= 2 ? ((data[0] << 8) | data[1]) % (size - 1) : 0;
    const std::uint8_t* font = data + (size >= 2 ? 2 : size);
    const std::size_t fontSize = split;
    const std::uint8_t* text = font + fontSize;
    const std::size_t textSize = size - (text - data);

    const std::string path = ScratchPath();
    WriteFile(path, font, fontSize);
    TFontSet fontSet;
    LoadLatinFont(fontSet, path.c_str());
    LoadHangulFont(fontSet, path.c_str());
    LoadSpecialFont(fontSet, path.c_str());
    std::remove(path.c_str());

    std::array<BYTE, 32> out{};
    for (std::size_t n = 0; n + 1 < textSize; n += 2) {
        ComposeGlyph(fontSet, static_cast<BYTE>(text[n] | 0x80), text[n + 1], out);
    }

    std::vector<BYTE> line(text, text + textSize);
    line.push_back(0);
    const HBITMAP target = CreateBitmap(160 * 8, 20, 1, 32, nullptr);
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ previous = SelectObject(dc, target);
    fontSet.inverse = textSize % 2 == 0 ? 1 : 0;
    DrawStrip(fontSet, dc, static_cast<int>(textSize % 17) - 8, 2, line.data(),
              static_cast<int>(textSize % 170));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(target);
    return 0;
}
