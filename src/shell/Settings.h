#pragma once
// The few choices the program keeps across runs (the classic keys, the
// folders and codes the file dialogs last used), in a small text file of
// "name=value" lines beside the recent list. The file is outside input:
// unknown names are kept but never used, and a bad line is dropped.
#include <map>
#include <string>
#include <string_view>

// What is read of the store at most.
inline constexpr std::size_t SettingsStoreLimit = 64 * 1024;

class TSettings {
public:
    // storePath "" keeps the settings for this run only.
    explicit TSettings(std::string storePath) : storePath_(std::move(storePath)) {}

    const std::string& StorePath() const { return storePath_; }
    void Load();
    // Writes them whole (a new file renamed over the old); false on failure.
    bool Save() const;

    std::string Get(std::string_view name) const;
    // A number kept under name; fallback when there is none or it is no number.
    int Number(std::string_view name, int fallback) const;
    // A value holding a line end or another control character is not kept.
    void Set(std::string_view name, std::string_view value);

private:
    std::string storePath_;
    std::map<std::string, std::string, std::less<>> values_;
};

// $XDG_CONFIG_HOME/dalmoe/NAME, else $HOME/.config/dalmoe/NAME (only absolute
// directories count); "" when there is neither.
std::string ConfigFilePath(std::string_view name);
// At most limit bytes of the file at path; "" when it cannot be read.
std::string ReadConfigFile(const std::string& path, std::size_t limit);
// The file at path holds text: a new file renamed over the old one, so a
// failed write leaves the old one whole. False on failure or for path "".
bool ReplaceConfigFile(const std::string& path, std::string_view text);
// The settings' store: ConfigFilePath("settings").
std::string SettingsStorePath();
