// mkfonts --trace: a line for each pass of the face's plan, in order, whose
// last figures are those of the file the build writes.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "FontCatalog.h"
#include "FontDir.h"
#include "Report.h"
#include "Trace.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Trace, ALineForEachPassEndingWithTheFiguresOfTheBuiltFile) {
    const HangulFace& face = catalog::HangulFaces[1]; // HANHWP: the longest plan but one
    std::ostringstream out;
    TraceFace(face, out);
    const auto lines = Lines(out.str());
    // The passes' lines follow the column heads.
    std::size_t first = 0;
    while (first < lines.size() && lines[first].rfind("   pass ", 0) != 0) {
        ++first;
    }
    ++first;
    ASSERT_EQ(lines.size(), first + face.passes.size()) << out.str();
    for (std::size_t n = 0; n < face.passes.size(); ++n) {
        EXPECT_NE(lines[first + n].find(NameOf(face.passes[n])), std::string::npos)
            << lines[first + n];
    }
    EXPECT_NE(lines.back().find("11172/11172"), std::string::npos) << lines.back();

    // The mean agreement and the look-alikes beyond the source's after the
    // last pass are the report's for the file.
    for (const auto& r : ReportFaces(FontDir())) {
        if (r.file == face.file) {
            std::ostringstream mean;
            mean << std::fixed << std::setprecision(3) << r.all.mean;
            EXPECT_NE(lines.back().find(" " + mean.str() + " "), std::string::npos)
                << lines.back() << " against " << mean.str();
            const std::string excess = " " + std::to_string(r.lookAlike.ExcessLookAlikes());
            EXPECT_EQ(lines.back().substr(lines.back().size() - excess.size()), excess)
                << lines.back();
        }
    }
}

} // namespace
