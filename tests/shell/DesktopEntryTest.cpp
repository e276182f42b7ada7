// The desktop entry: what a file manager needs to offer dalmoe for a text file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> EntryKeys() {
    std::ifstream in(DALMOE_DESKTOP_ENTRY);
    std::map<std::string, std::string> keys;
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inEntry && eq != std::string::npos) {
            keys[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return keys;
}

std::vector<std::string> List(const std::string& value) {
    std::vector<std::string> items;
    std::istringstream in(value);
    for (std::string item; std::getline(in, item, ';');) {
        items.push_back(item);
    }
    return items;
}

TEST(DesktopEntryTest, TakesTheFilesItIsOpenedWith) {
    const auto keys = EntryKeys();
    ASSERT_TRUE(keys.contains("Exec"));
    // %F: any number of local files, each its own argument.
    EXPECT_EQ(keys.at("Exec"), "dalmoe %F");
}

TEST(DesktopEntryTest, DeclaresTheTextTypes) {
    const auto keys = EntryKeys();
    ASSERT_TRUE(keys.contains("MimeType"));
    const std::string& value = keys.at("MimeType");
    EXPECT_EQ(value.back(), ';');
    const std::vector<std::string> types = List(value);
    EXPECT_NE(std::find(types.begin(), types.end(), "text/plain"), types.end());
    for (const std::string& type : types) {
        EXPECT_EQ(type.rfind("text/", 0), 0u) << type;
    }
    EXPECT_EQ(keys.at("Type"), "Application");
}

} // namespace
