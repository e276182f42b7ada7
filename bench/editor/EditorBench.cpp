// The editor window's costs a user feels: a Hangul key pressed in the middle
// of an 80-column line, from the Qt key event through the engine to the
// pixels presented; loading a file of 4998 lines through the window; and
// saving it again (backup included).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "codes/JohabLiteral.h"
#include "editor/EditorFrame.h"
#include "editor/THangulEditor.h"
#include "host/qt/QtHost.h"
#include "host/qt/SurfaceView.h"
#include "platform/Platform.h"

namespace {

constexpr int LoadLines = 4998;

class BenchFrame : public TMDIFrame, public TEditorFrame {
public:
    BenchFrame() : TMDIFrame("Bench", "") {
        // Glyphs with ink everywhere, so drawing does its whole work.
        for (std::size_t i = 0; i < fonts.latinGlyphs.size(); ++i) {
            fonts.latinGlyphs[i] = static_cast<BYTE>(i * 37 + 11);
        }
        for (std::size_t i = 0; i < fonts.hangulGlyphs.size(); ++i) {
            fonts.hangulGlyphs[i] = static_cast<BYTE>(i * 53 + 7);
        }
        Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 800;
        Attr.H = 600;
    }
    TFontSet& FrameFontSet() override { return fonts; }
    int16& FrameDefaultLayout2() override { return layout2; }

    TFontSet fonts;
    int16 layout2 = 1;
    TCodeConverter converter;
};

// A folder of the benchmark's own, removed at the end.
struct BenchFolder {
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dalmoe-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            root = pattern;
        }
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

// 4998 lines of mixed Korean and Latin text, 60 to 80 columns, as DOS text.
std::string WriteLongFile(const std::filesystem::path& path) {
    constexpr auto korean = Johab("한글 문서의 한 줄입니다 ");
    std::ofstream out(path, std::ios::binary);
    for (int n = 0; n < LoadLines; ++n) {
        std::string line(korean.c_str(), korean.size());
        line += "line " + std::to_string(n) + " of the benchmark text ";
        while (line.size() < static_cast<std::size_t>(60 + n % 21)) {
            line += 'x';
        }
        out << line << "\r\n";
    }
    out << '\x1A';
    return path.string();
}

QApplication& App() {
    static int argc = 1;
    static char name[] = "editor_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void SendKey(QWidget* view, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(view, &release);
}

// A Hangul key (the first jamo of a syllable) at column 40 of an 80-column
// line, timed until its pixels are presented and the widget painted. Between
// rounds, untimed, Backspace takes the key back and Delete twice closes the
// gap the syllable opened, so every round starts alike.
void BM_HangulKeyThroughQtHost(benchmark::State& state) {
    App();
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    auto host = std::make_unique<qthost::QtHost>(static_cast<int>(state.range(0)));
    auto frame = std::make_unique<BenchFrame>();
    frame->Create();
    frame->Show(SW_SHOW);
    auto* e = MakeWindow<THangulEditor>(frame.get(), "#1", nullptr, frame->converter);
    e->Create();
    qthost::SurfaceView* view = host->surfaceOf(e->HWindow);
    view->setFocus();
    e->buffer->hangulMode = 0;
    for (int i = 0; i < 80; ++i) {
        SendKey(view, Qt::Key_A, QStringLiteral("a"));
    }
    e->buffer->hangulMode = 1;
    for (int i = 0; i < 40; ++i) {
        SendKey(view, Qt::Key_Left, QString());
    }
    QApplication::processEvents();
    for (auto _ : state) {
        SendKey(view, Qt::Key_R, QStringLiteral("r"));
        QApplication::processEvents();
        state.PauseTiming();
        SendKey(view, Qt::Key_Backspace, QStringLiteral("\b"));
        SendKey(view, Qt::Key_Delete, QString());
        SendKey(view, Qt::Key_Delete, QString());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    if (e->buffer->curLen != 80 || e->buffer->curCol != 40) {
        state.SkipWithError("the line did not stay as it was");
    }
    frame.reset();
    host.reset();
}
BENCHMARK(BM_HangulKeyThroughQtHost)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Opening a window on the file: setup, load and conversion of every line.
void BM_LoadThroughWindow(benchmark::State& state) {
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    BenchFolder folder;
    const std::string path = WriteLongFile(folder.root / "long.txt");
    BenchFrame frame;
    frame.Create();
    frame.converter.readCode = static_cast<int16>(state.range(0));
    for (auto _ : state) {
        auto* e = MakeWindow<THangulEditor>(&frame, "#1", path.c_str(), frame.converter);
        e->Create();
        if (e->buffer->lineCount != LoadLines) {
            state.SkipWithError("the file did not load whole");
        }
        e->ShutDownWindow();
    }
    state.SetItemsProcessed(state.iterations() * LoadLines);
    state.SetLabel("items = lines");
}
BENCHMARK(BM_LoadThroughWindow)->Arg(1)->Unit(benchmark::kMillisecond);

// Save of the loaded file: the backup rename and the write of every line.
void BM_SaveThroughWindow(benchmark::State& state) {
    ScriptedModalService modal;
    ScopedModalService scope(modal);
    BenchFolder folder;
    const std::string path = WriteLongFile(folder.root / "long.txt");
    BenchFrame frame;
    frame.Create();
    auto* e = MakeWindow<THangulEditor>(&frame, "#1", path.c_str(), frame.converter);
    e->Create();
    for (auto _ : state) {
        e->buffer->modified = 1;
        if (e->Save() == 0) {
            state.SkipWithError("the save failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * LoadLines);
    state.SetLabel("items = lines");
    e->ShutDownWindow();
}
BENCHMARK(BM_SaveThroughWindow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
