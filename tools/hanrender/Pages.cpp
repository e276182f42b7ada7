/*
 * Works out how many pictures a text needs and what each is called.
 */
#include "Pages.h"

#include <algorithm>

#include "MonoPng.h"
#include "RenderText.h"

std::size_t LinesPerPage() {
    return static_cast<std::size_t>(MaxPngSide / RowHeight);
}

std::size_t PageCount(std::size_t lines) {
    const std::size_t perPage = LinesPerPage();
    // Rounds up: at 50000 lines a page, 50001 lines take 2 pages. An empty text still gets one.
    return lines == 0 ? 1 : (lines + perPage - 1) / perPage;
}

std::string PagePath(const std::string& path, std::size_t page, std::size_t pages) {
    std::string number = std::to_string(page);
    const std::size_t width = std::max<std::size_t>(3, std::to_string(pages).size());
    // Page 7 of 12 becomes 007, and of 1000 becomes 0007. The min keeps the unsigned subtraction
    // from wrapping when the number is wider than the field.
    number.insert(0, width - std::min(width, number.size()), '0');
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot before nameStart belongs to a folder, as in v1.2/out.
    if (dot == std::string::npos || dot <= nameStart) {
        return path + "-" + number; // no extension (a leading dot names, not extends)
    }
    return path.substr(0, dot) + "-" + number + path.substr(dot);
}
