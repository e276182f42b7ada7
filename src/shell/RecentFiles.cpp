/*
 * Keeps a short list of paths without duplicates, newest first, and moves it to and from a text
 * file. Load and Add both pass each path through IsPlausiblePath, and since that refuses control
 * characters, no path can break the one-a-line form Save writes. Changes stay in memory until Save
 * is called. RecentFileLabel turns an entry into menu text.
 */
#include "shell/RecentFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "codes/JohabUnicode.h"

bool IsPlausiblePath(std::string_view path) {
    if (path.size() < 2 || path.size() > RecentPathLimit || path.front() != '/') {
        return false;
    }
    return std::none_of(path.begin(), path.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xEA would be negative and count as below
        // 0x20; the cast lets it pass.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

void TRecentFiles::Load() {
    paths_.clear();
    if (storePath_.empty()) {
        return;
    }
    std::ifstream in(storePath_, std::ios::binary);
    if (!in) {
        return;
    }
    std::string text(RecentStoreLimit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A store shorter than the limit ends the read early, and gcount tells how much of the buffer
    // is real.
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t start = 0;
    while (start < text.size() && paths_.size() < RecentFilesLimit) {
        std::size_t end = text.find('\n', start);
        const bool complete = end != std::string::npos;
        if (!complete) {
            end = text.size();
        }
        const std::string_view line(text.data() + start, end - start);
        // A line cut by the read limit is no path.
        const bool cut = !complete && text.size() == RecentStoreLimit;
        if (!cut && IsPlausiblePath(line) &&
            std::find(paths_.begin(), paths_.end(), line) == paths_.end()) {
            paths_.emplace_back(line);
        }
        // After a last line without a newline this is one past the text's size, which ends the
        // loop.
        start = end + 1;
    }
}

bool TRecentFiles::Save() const {
    if (storePath_.empty()) {
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path store(storePath_);
    std::error_code error;
    // The error is not looked at here: without the directory the stream cannot open, and the check
    // after the flush returns false.
    fs::create_directories(store.parent_path(), error);
    // Beside the store, so the rename stays within one file system.
    const fs::path temporary = store.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& path : paths_) {
            out << path << '\n';
        }
        // A full disk may show only when the buffer is written out, so the flush comes before the
        // check.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, store, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

void TRecentFiles::Add(std::string_view path) {
    if (!IsPlausiblePath(path)) {
        return;
    }
    // Erasing first moves a path already listed to the front instead of doubling it. path must not
    // view a string of this list, since erasing shifts them before the copy is made.
    std::erase(paths_, path);
    paths_.insert(paths_.begin(), std::string(path));
    if (paths_.size() > RecentFilesLimit) {
        paths_.resize(RecentFilesLimit);
    }
}

// An unset, empty or relative directory is passed over. With the "" result, Load leaves an empty
// list and Save returns false.
std::string RecentStorePath() {
    const auto absolute = [](const char* dir) { return dir != nullptr && dir[0] == '/'; };
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); absolute(config)) {
        return std::string(config) + "/dalmoe/recent";
    }
    if (const char* home = std::getenv("HOME"); absolute(home)) {
        return std::string(home) + "/.config/dalmoe/recent";
    }
    return {};
}

std::vector<BYTE> RecentFileLabel(int n, std::string_view path, std::size_t maxBytes) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::vector<BYTE> label;
    for (const char c : std::to_string(n) + " ") {
        label.push_back(static_cast<BYTE>(c));
    }
    const std::vector<BYTE> johab = Utf8ToJohab(name, SymbolPreference::SpecialChars, nullptr, '?');
    for (std::size_t i = 0; i < johab.size();) {
        // A byte with the high bit leads a two-byte character.
        const std::size_t width = johab[i] >= 0x80 && i + 1 < johab.size() ? 2 : 1;
        // The number and its blank are already in and are never cut. With n = 1 and maxBytes = 5,
        // one two-byte character makes 4 bytes; a second would make 6, so the label ends at 4.
        if (label.size() + width > maxBytes) {
            break;
        }
        for (std::size_t k = 0; k < width; ++k) {
            const BYTE b = johab[i + k];
            // Control bytes would be drawn as whatever their glyph is.
            label.push_back(width == 1 && (b < 0x20 || b == 0x7F) ? BYTE{'?'} : b);
        }
        i += width;
    }
    return label;
}
