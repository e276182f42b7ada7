#pragma once
// The files opened last, newest first, kept across runs in a small text file
// of one absolute path a line, each followed by a tab and the code it was
// read in (a line of an older store may have no code). The file is outside input: what it holds is
// only ever offered as a path to open, and anything that is not a plausible
// path is dropped on reading.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

inline constexpr std::size_t RecentFilesLimit = 8;
// Longer lines are no path of this system (PATH_MAX).
inline constexpr std::size_t RecentPathLimit = 4096;
// What is read of the store at most: the limit's worth of the longest paths.
inline constexpr std::size_t RecentStoreLimit = RecentFilesLimit * (RecentPathLimit + 1);

class TRecentFiles {
public:
    // storePath "" keeps the list for this run only.
    explicit TRecentFiles(std::string storePath) : storePath_(std::move(storePath)) {}

    const std::vector<std::string>& Paths() const { return paths_; }
    // The code the file at path was read in; 0 when the list does not know it.
    int CodeOf(std::string_view path) const;
    const std::string& StorePath() const { return storePath_; }

    // Replaces the list by the store's; a missing or unreadable store gives none.
    void Load();
    // Writes the list whole (a new file renamed over the old); false on failure.
    bool Save() const;
    // path to the front, once, with the code it was read in (0: unknown);
    // the oldest beyond the limit go. A path that is not absolute or not
    // plausible is not kept.
    void Add(std::string_view path, int code = 0);
    // For a file that is gone.
    void Remove(std::string_view path);

private:
    std::string storePath_;
    std::vector<std::string> paths_;
    std::vector<int> codes_; // beside paths_
};

// Whether a line can stand for a file to open: absolute, not too long, no
// control characters.
bool IsPlausiblePath(std::string_view path);
// $XDG_CONFIG_HOME/dalmoe/recent, else $HOME/.config/dalmoe/recent (only
// absolute directories count); "" when there is neither.
std::string RecentStorePath();
// The menu label of entry n (1-based): "n " and the file's name, in Johab;
// what has no Johab form becomes "?", and the name is cut at a whole
// character so the label has at most maxBytes bytes.
std::vector<BYTE> RecentFileLabel(int n, std::string_view path, std::size_t maxBytes);
