/*
 * Holds settings as name=value pairs in values_, and supplies the file reading, replacing and path
 * lookup that the recent-files list uses too. Load and Set apply the same tests to names and
 * values, so what Save writes, one pair a line, splits again at the same place. Changes made by
 * Set stay in memory until Save.
 */
#include "shell/Settings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

bool Plain(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

bool GoodName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && Plain(name) &&
           name.find('=') == std::string_view::npos;
}

} // namespace

void TSettings::Load() {
    values_.clear();
    const std::string text = ReadConfigFile(storePath_, SettingsStoreLimit);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line(text.data() + start, end - start);
        // Only the first equals sign splits: "a=b=c" gives the name "a" and the value "b=c". A
        // name repeated further down replaces the earlier value.
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && GoodName(line.substr(0, equals)) &&
            Plain(line.substr(equals + 1))) {
            values_[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
        }
        start = end + 1;
    }
}

bool TSettings::Save() const {
    std::string text;
    for (const auto& [name, value] : values_) {
        text += name + '=' + value + '\n';
    }
    return ReplaceConfigFile(storePath_, text);
}

std::string ReadConfigFile(const std::string& path, std::size_t limit) {
    if (path.empty()) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than limit leaves the stream in a failed state, which is normal here; gcount
    // tells how much was read.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool ReplaceConfigFile(const std::string& path, std::string_view text) {
    if (path.empty()) {
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path store(path);
    std::error_code error;
    fs::create_directories(store.parent_path(), error);
    // The text goes to a file beside the store that takes its name only once complete, so a failed
    // write leaves the old store as it was.
    const fs::path temporary = store.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing brings out write errors still waiting in the buffer; a failed open, as when the
        // directory could not be made, is caught by the same test.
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

std::string TSettings::Get(std::string_view name) const {
    const auto it = values_.find(name);
    return it != values_.end() ? it->second : std::string();
}

int TSettings::Number(std::string_view name, int fallback) const {
    const std::string value = Get(name);
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // "12" gives 12, while "12px", an empty value or a number too large for int gives the
    // fallback.
    return error == std::errc() && end == value.data() + value.size() && !value.empty() ? number
                                                                                        : fallback;
}

void TSettings::Set(std::string_view name, std::string_view value) {
    // A rejected pair is dropped without notice, and the earlier value stays.
    if (GoodName(name) && Plain(value)) {
        values_[std::string(name)] = std::string(value);
    }
}

std::string ConfigFilePath(std::string_view name) {
    // An unset, empty or relative variable is passed over; with neither usable the path is empty,
    // and ReplaceConfigFile then returns false.
    const auto absolute = [](const char* dir) { return dir != nullptr && dir[0] == '/'; };
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); absolute(config)) {
        return std::string(config) + "/dalmoe/" + std::string(name);
    }
    if (const char* home = std::getenv("HOME"); absolute(home)) {
        return std::string(home) + "/.config/dalmoe/" + std::string(name);
    }
    return {};
}

std::string SettingsStorePath() {
    return ConfigFilePath("settings");
}
