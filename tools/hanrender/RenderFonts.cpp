/*
 * Loads the Latin, Hangul and special fonts into a TFontSet, with the symbol font as an optional
 * extra. LoadRenderFonts passes each name with its FontKinds entry and loader to LoadOne, which
 * resolves the name, warns on standard error about an unexpected size and then tries the load. A
 * wrong size alone does not stop the run; only the loader's result decides.
 */
#include "RenderFonts.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "RenderOptions.h"
#include "platform/Files.h"

namespace {

using Loader = int (*)(TFontSet&, const char*);

struct FontKind {
    const char* kind;
    int size;
    const char* option;
};

// LoadRenderFonts picks entries by index, so this order must match the loaders it pairs them with.
constexpr std::array<FontKind, 3> FontKinds = {{
    {"Latin", LatinFontSize, "--latin"},
    {"Hangul", HangulFontSize, "--hangul"},
    {"special", SpecialFontSize, "--special"},
}};

void Say(const std::string& text) {
    std::fprintf(stderr, "hanrender: %s\n", text.c_str());
}

std::string CurrentFolder() {
    std::array<char, 4096> buffer{};
    return ::getcwd(buffer.data(), buffer.size()) != nullptr ? std::string(buffer.data())
                                                             : std::string(".");
}

bool LoadOne(TFontSet& fontSet, const std::string& name, const FontKind& kind, Loader load) {
    const std::string path = ResolveBareName(name.c_str());
    struct stat st {};
    const bool found = ::stat(path.c_str(), &st) == 0;
    // Only a regular file has a meaningful size to compare; anything else goes to the loader
    // without a warning.
    if (found && S_ISREG(st.st_mode)) {
        const std::string warning =
            FontSizeWarning(path, static_cast<long long>(st.st_size), kind.kind, kind.size);
        if (!warning.empty()) {
            Say(warning);
        }
    }
    // The loaders return nonzero for success.
    if (load(fontSet, path.c_str()) != 0) {
        return true;
    }
    // The search places are told only for a bare name that was not found; a name with a slash
    // already says where it points.
    if (!found && name.find('/') == std::string::npos) {
        Say(name + ": looked for in the current folder (" + CurrentFolder() +
            ") and in the installed fonts (" +
            std::filesystem::path(GetDataDirectory()).lexically_normal().string() + "); " +
            kind.option + " FILE names another");
    }
    return false;
}

} // namespace

std::string FontSizeWarning(const std::string& path, long long size, const char* kind,
                            int expected) {
    if (size == expected) {
        return {};
    }
    std::string text = path + ": " + std::to_string(size) + " bytes, but a " + kind +
                       " font file has " + std::to_string(expected);
    // The expected size was ruled out above, so a match here suggests that the wrong kind of font
    // was given. Kinds that share a size are joined with "or".
    std::string others;
    for (const FontKind& other : FontKinds) {
        if (size == other.size) {
            others += (others.empty() ? "" : " or ") + std::string(other.kind);
        }
    }
    if (!others.empty()) {
        text += " (the size of a " + others + " font file)";
    }
    // A file that is too short gets no such ending.
    if (size > expected) {
        text += "; its first " + std::to_string(expected) + " bytes are used";
    }
    return text;
}

bool LoadRenderFonts(TFontSet& fontSet, const RenderOptions& options) {
    // Stops at the first font that fails, so the later ones are neither tried nor reported.
    if (!LoadOne(fontSet, options.latinFont, FontKinds[0], LoadLatinFont) ||
        !LoadOne(fontSet, options.hangulFont, FontKinds[1], LoadHangulFont) ||
        !LoadOne(fontSet, options.specialFont, FontKinds[2], LoadSpecialFont)) {
        return false;
    }
    // Hanja and KS symbols come from their own file when it is installed, as
    // in the editor; without it they draw as empty boxes.
    LoadSymbolFont(fontSet, SymbolFontFile);
    return true;
}
