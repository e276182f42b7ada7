/*
 * Works out which extension the next File Open offers and where a font file is found, asking the
 * disk only for the latter.
 */
#include "shell/FrameTables.h"

#include "platform/Files.h"

std::string NextOpenExtension(std::string_view buffer) {
    const std::size_t slash = buffer.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? buffer : buffer.substr(slash + 1);
    // The first dot counts: "a.tar.gz" gives ".tar.gz", which is too long and becomes ".*", while
    // ".txt" just fits.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return {};
    }
    const std::string_view extension = name.substr(dot);
    if (extension.size() >= OpenExtensionSize) {
        return FirstOpenExtension;
    }
    return std::string(extension);
}

std::string FontFilePath(std::string_view startDir, const char* file) {
    const std::string inStart = std::string(startDir) + "/" + file;
    if (FileExists(inStart.c_str())) {
        return inStart;
    }
    const std::string installed = GetDataDirectory() + "/" + file;
    if (FileExists(installed.c_str())) {
        return installed;
    }
    return inStart;
}
