/*
 * Keeps the recent list as two parallel vectors, paths_ and codes_, where one index means one
 * file, so a change to one must be made to the other. Load fills them from the store, Add and
 * Remove change them in memory, and Save writes them out. Load and Add share one plausibility
 * test, so no kept path holds a tab or line break that would upset the line format.
 */
#include "shell/RecentFiles.h"

#include <algorithm>

#include "codes/JohabUnicode.h"
#include "codes/TextCode.h"
#include "shell/Settings.h"

namespace {

// A line's path and code: "path", or "path", a tab and the code's number.
std::pair<std::string_view, int> SplitLine(std::string_view line) {
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string_view::npos) {
        return {line, 0};
    }
    const std::string_view number = line.substr(tab + 1);
    // A code is a single character: 8 after the tab is read as 8, while 12 counts as 0.
    const int code = number.size() == 1 ? number[0] - '0' : 0;
    // Anything else after a tab: the whole line, which no path can be.
    if (!IsTextCode(code)) {
        return {line, 0};
    }
    return {line.substr(0, tab), code};
}

} // namespace

bool IsPlausiblePath(std::string_view path) {
    if (path.size() < 2 || path.size() > RecentPathLimit || path.front() != '/') {
        return false;
    }
    return std::none_of(path.begin(), path.end(), [](char c) {
        // Where char is signed, a UTF-8 byte above 0x7F would be negative and pass for a control
        // character without this cast.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

void TRecentFiles::Load() {
    paths_.clear();
    codes_.clear();
    const std::string text = ReadConfigFile(storePath_, RecentStoreLimit);
    std::size_t start = 0;
    while (start < text.size() && paths_.size() < RecentFilesLimit) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline still counts, unless the text fills the whole read limit
        // and its tail may be missing.
        const bool complete = end != std::string::npos;
        if (!complete) {
            end = text.size();
        }
        const auto [line, code] = SplitLine(std::string_view(text.data() + start, end - start));
        // A line cut by the read limit is no path.
        const bool cut = !complete && text.size() == RecentStoreLimit;
        // Of repeated paths the first line wins, being the newer, and its code stays.
        if (!cut && IsPlausiblePath(line) &&
            std::find(paths_.begin(), paths_.end(), line) == paths_.end()) {
            paths_.emplace_back(line);
            codes_.push_back(code);
        }
        start = end + 1;
    }
}

bool TRecentFiles::Save() const {
    std::string text;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        text += paths_[i];
        if (codes_[i] != 0) {
            text += '\t' + std::to_string(codes_[i]);
        }
        text += '\n';
    }
    return ReplaceConfigFile(storePath_, text);
}

void TRecentFiles::Add(std::string_view path, int code) {
    if (!IsPlausiblePath(path)) {
        return;
    }
    // Removing the older entry first keeps the path listed once, with the new code. path must not
    // view a string inside paths_, since this step moves or frees them.
    Remove(path);
    paths_.insert(paths_.begin(), std::string(path));
    codes_.insert(codes_.begin(), IsTextCode(code) ? code : 0);
    if (paths_.size() > RecentFilesLimit) {
        paths_.resize(RecentFilesLimit);
        codes_.resize(RecentFilesLimit);
    }
}

void TRecentFiles::Remove(std::string_view path) {
    // Counting down keeps the indexes still to be visited right after an erase.
    for (std::size_t i = paths_.size(); i-- > 0;) {
        if (paths_[i] == path) {
            paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(i));
            codes_.erase(codes_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

int TRecentFiles::CodeOf(std::string_view path) const {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (paths_[i] == path) {
            return codes_[i];
        }
    }
    // A listed path stored without a code gives 0 as well.
    return 0;
}

std::string RecentStorePath() {
    return ConfigFilePath("recent");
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
        // The number counts toward the limit: of 40 bytes, "1 " leaves 38 for the name, and a
        // two-byte character is left out whole when one byte remains.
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
