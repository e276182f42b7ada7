/*
 * Runs hanrender from its arguments to its exit status. The options are parsed, the fonts loaded
 * and the wanted lines read into memory before a page is drawn, so a missing font or an unreadable
 * text touches no output. Each line then becomes a strip of pixel rows handed to the PNG writer of
 * its page, and finished pages wait until the last one is complete. One RenderReport goes through
 * all pages to gather counts; the warnings made from it come at the end and leave the status at 0.
 */
#include "RenderText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include "MonoPng.h"
#include "Pages.h"
#include "RenderFonts.h"
#include "RenderOptions.h"
#include "StderrModalService.h"
#include "StripCanvas.h"
#include "TextLines.h"
#include "codes/DetectCode.h"
#include "codes/HangulCode.h"
#include "codes/TextCode.h"
#include "output/InterruptCleanup.h"
#include "output/OutputFile.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// The start of the file the code guess looks at.
constexpr std::size_t DetectSample = 1 << 20;

const std::string Version = "hanrender (dalmoe) " DALMOE_VERSION "\n";

// What drawing found worth telling.
struct RenderReport {
    std::size_t cutLines = 0;      // lines longer than the picture is wide
    std::size_t firstCutLine = 0;  // the first of them, from 1
    std::size_t zeroLines = 0;     // lines holding a zero byte
    std::size_t firstZeroLine = 0; // the first of them, from 1
};

// Standard output, a device or a pipe: written as it is drawn, not replaced.
bool IsDirectOutput(const std::string& path) {
    // stat fails for a path that does not exist yet, which therefore counts as not direct: a new
    // regular file can be made there. Links are followed, so a link to a device is direct.
    struct stat st {};
    return path == "-" || (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode));
}

void Complain(const std::string& message) {
    std::fprintf(stderr, "hanrender: %s\n", message.c_str());
}

std::string InputName(const RenderOptions& options) {
    return options.input == "-" ? "(standard input)" : options.input;
}

bool PrintToStandardOutput(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    // fputs may only fill the buffer; the flush makes a write error, such as a full disk, show
    // here instead of being lost at exit.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        Complain("standard output: " + std::string(std::strerror(errno)));
        return false;
    }
    return true;
}

// A file read without --code that reads best as UTF-8 (and is not plain
// ASCII, which reads the same as Johab) is most likely drawn as garbage.
void WarnIfUtf8(const RenderOptions& options, std::span<const BYTE> sample) {
    if (std::none_of(sample.begin(), sample.end(), [](BYTE b) { return b >= 0x80; })) {
        return;
    }
    if (DetectCode(sample).code == CodeUtf8) {
        Complain(InputName(options) +
                 ": looks like UTF-8, drawn as Johab; --code utf-8 draws its characters");
    }
}

// Draws lines [first, end) into one picture.
bool DrawPage(const LineList& lines, std::size_t first, std::size_t end,
              const RenderOptions& options, int16 code, TFontSet& fontSet, StripCanvas& canvas,
              MonoPngWriter& png, RenderReport& report, std::string& error) {
    for (std::size_t n = first; n < end; ++n) {
        // Must look at the line before PrepareLine does its work, which turns zero bytes into
        // blanks.
        if (HoldsZeroByte(lines[n])) {
            if (report.zeroLines == 0) {
                report.firstZeroLine = options.firstLine + n;
            }
            ++report.zeroLines;
        }
        bool cut = false;
        const std::vector<BYTE> line = PrepareLine(lines[n], code, options.columns, cut);
        if (cut) {
            if (report.cutLines == 0) {
                report.firstCutLine = options.firstLine + n;
            }
            ++report.cutLines;
        }
        canvas.Draw(fontSet, line);
        // The picture was opened with RowHeight rows for each line, so exactly that many must be
        // written: first the strip, then background for the rest.
        for (int r = 0; r < RowHeight; ++r) {
            if (!png.WriteRow(r < StripHeight ? canvas.Row(r) : canvas.Gap(), error)) {
                return false;
            }
        }
    }
    return png.Finish(error);
}

// Writes every page, each through its own OutputFile; all are put in place
// only once every one is complete.
bool WritePages(const LineList& lines, const RenderOptions& options, int16 code, TFontSet& fontSet,
                RenderReport& report, std::string& error) {
    const std::size_t pages = PageCount(lines.size());
    StripCanvas canvas(options.columns, options.inverse);
    if (!canvas.Ready()) {
        error = "cannot create the drawing bitmap";
        return false;
    }
    // Several pages need several names, which one stream cannot give. Refusing before the first
    // Open means that nothing has been written yet.
    if (pages > 1 && IsDirectOutput(options.output)) {
        error = options.output + ": " + std::to_string(lines.size()) + " lines need " +
                std::to_string(pages) + " pictures of at most " + std::to_string(LinesPerPage()) +
                " lines; -o FILE.png writes them as numbered pages, --lines draws fewer";
        return false;
    }
    // The identity of the input goes to each Open, so that a picture is not put in place of the
    // text it is drawn from.
    std::vector<tools::FileId> inputs;
    if (const auto id = tools::RegularFileId(options.input)) {
        inputs.push_back(*id);
    }
    std::vector<std::unique_ptr<tools::OutputFile>> outputs;
    for (std::size_t page = 1; page <= pages; ++page) {
        const std::string path =
            pages == 1 ? options.output : PagePath(options.output, page, pages);
        auto output = std::make_unique<tools::OutputFile>("hanrender");
        if (!output->Open(path, inputs, options.force, error)) {
            return false;
        }
        if (output->Stream() == nullptr) {
            error = path + ": " + std::strerror(errno);
            return false;
        }
        // The range is half open. With 50000 lines a page and 120000 lines in all, page 3 has
        // first = 100000 and end = 120000, a picture of 20000 * 20 = 400000 rows.
        const std::size_t first = (page - 1) * LinesPerPage();
        const std::size_t end = std::min(lines.size(), first + LinesPerPage());
        // Declared after output, so on an early return the writer is destroyed while the output it
        // writes to still exists.
        MonoPngWriter png;
        // The order matters: DrawPage ends the PNG with its own Finish before the output's Finish
        // completes the file. The chain stops at the first failure, whose reason is then in error.
        if (!png.Open(output->Stream(), path, options.columns * CellWidth,
                      static_cast<int>(end - first) * RowHeight, error) ||
            !DrawPage(lines, first, end, options, code, fontSet, canvas, png, report, error) ||
            !output->Finish(error)) {
            return false;
        }
        // Kept but not yet moved: if page 3 fails, pages 1 and 2 have not replaced their files.
        outputs.push_back(std::move(output));
    }
    for (const auto& output : outputs) {
        if (!output->MoveIntoPlace(error)) {
            return false;
        }
    }
    return true;
}

} // namespace

int RunHanrender(const std::vector<std::string>& args) {
    std::string error;
    const std::optional<RenderOptions> parsed = ParseRenderOptions(args, error);
    if (!parsed) {
        Complain(error);
        std::fputs(RenderUsage, stderr);
        std::fputs("hanrender --help tells more.\n", stderr);
        return ExitUsage;
    }
    const RenderOptions& options = *parsed;
    if (options.help) {
        return PrintToStandardOutput(std::string(RenderUsage) + RenderHelp) ? ExitOk : ExitFailed;
    }
    if (options.version) {
        return PrintToStandardOutput(Version) ? ExitOk : ExitFailed;
    }
    // Comes before the first output is opened, so that an interrupt while drawing finds the
    // cleanup already installed.
    InstallInterruptCleanup();

    // The loaders tell of a missing or short font file in a message box.
    StderrModalService modal("hanrender");
    // Must be in force before the fonts are loaded. modal is declared first and so outlives the
    // scope that refers to it.
    ScopedModalService scoped(modal);
    auto fontSet = std::make_unique<TFontSet>();
    if (!LoadRenderFonts(*fontSet, options)) {
        return ExitFailed;
    }

    TextReading how;
    // Bytes past the window's width never show: keep what can, plus the
    // character straddling the edge.
    how.keep = static_cast<std::size_t>(options.columns) + 2;
    how.skip = options.firstLine - 1;
    how.lineLimit = options.lastLine;
    // The editor's line conversion reads its seven codes; the others are
    // turned into Johab as a whole.
    how.convertFrom = IsHangulCode(options.code) ? 0 : options.code;
    how.sampleSize = options.codeGiven ? 0 : DetectSample;
    LineList lines;
    TextRead read;
    if (!ReadTextLines(options.input, how, lines, read, error)) {
        Complain(error);
        return ExitFailed;
    }
    if (!options.codeGiven) {
        WarnIfUtf8(options, read.sample);
    }
    if (read.unconverted > 0) {
        Complain(InputName(options) + ": " + std::to_string(read.unconverted) +
                 " character(s) without a Johab form, drawn as blanks");
    }
    if (read.invalidBytes > 0) {
        Complain(InputName(options) + ": " + std::to_string(read.invalidBytes) +
                 " byte(s) that are no " + std::string(TextCodeName(options.code)) +
                 ", drawn as blanks");
    }
    // Past this test lines holds at least one line, as the first wanted one was seen. An empty
    // text counts as one line, so it passes with the default range and gives a picture of one
    // empty row.
    if (options.firstLine > read.linesSeen) {
        Complain(InputName(options) + ": has " + std::to_string(read.linesSeen) +
                 " line(s); --lines begins at " + std::to_string(options.firstLine));
        return ExitFailed;
    }
    // A text converted as a whole is already Johab; with its old code PrepareLine would convert it
    // a second time.
    const int16 code = static_cast<int16>(how.convertFrom != 0 ? CodeSangyong : options.code);
    RenderReport report;
    if (!WritePages(lines, options, code, *fontSet, report, error)) {
        Complain(error);
        return ExitFailed;
    }
    if (const std::size_t pages = PageCount(lines.size()); pages > 1) {
        Complain(InputName(options) + ": " + std::to_string(lines.size()) +
                 " lines are more than one picture holds (" + std::to_string(LinesPerPage()) +
                 "): drawn into " + PagePath(options.output, 1, pages) + " to " +
                 PagePath(options.output, pages, pages));
    }
    if (report.zeroLines > 0) {
        Complain(InputName(options) + ": " + std::to_string(report.zeroLines) +
                 " line(s) hold a zero byte, drawn as a blank (the first is line " +
                 std::to_string(report.firstZeroLine) + ")");
    }
    if (report.cutLines > 0) {
        Complain(InputName(options) + ": " + std::to_string(report.cutLines) + " line(s) cut at " +
                 std::to_string(options.columns) + " columns (the first is line " +
                 std::to_string(report.firstCutLine) + ")");
    }
    return ExitOk;
}
