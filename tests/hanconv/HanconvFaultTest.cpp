// hanconv run in this process while the steps of replacing its output fail:
// a run succeeds only once the new file and its folder are on the disk, and
// a step that fails before the rename leaves the old file and no temporary.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "hanconv/Hanconv.h"
#include "platform/FileFaults.h"

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

class HanconvFaults : public ::testing::Test {
protected:
    void SetUp() override {
        in_ = folder_.Write("in.txt", "new text\n");
        out_ = folder_.Write("out.txt", "old text\n");
    }
    void TearDown() override { ClearFileFaults(); }

    std::string Out() const { return ReadBytes(out_); }

    int Convert() {
        std::vector<std::string> words = {"-f", "johab", "-t", "ks", "-o", out_, in_};
        std::vector<char*> args;
        for (auto& w : words) {
            args.push_back(w.data());
        }
        return hanconv::Run(args);
    }

    // The names in the folder besides the input and the output.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.Root())) {
            const std::string name = entry.path().filename().string();
            if (name != "in.txt" && name != "out.txt") {
                names.push_back(name);
            }
        }
        return names;
    }

    TempFolder folder_{"hanconv-faults"};
    std::string in_;
    std::string out_;
};

// Each step that fails before the new file has its name leaves the old file
// whole and no temporary behind; the run fails.
TEST_F(HanconvFaults, AFailedStepBeforeTheRenameKeepsTheOldFile) {
    struct Case {
        FileOp op;
        int call;
        const char* step;
    };
    const Case cases[] = {
        {FileOp::Open, 0, "creating the temporary"},
        {FileOp::Write, 0, "writing it"},
        {FileOp::Sync, 0, "syncing it"},
        {FileOp::Rename, 0, "renaming it"},
    };
    for (const Case& c : cases) {
        {
            ScopedFileFault fault(c.op, c.call, EIO);
            EXPECT_EQ(Convert(), 2) << c.step;
        }
        EXPECT_EQ(Out(), "old text\n") << c.step;
        EXPECT_TRUE(Others().empty()) << c.step << ": " << Others().front();
    }
    EXPECT_EQ(Convert(), 0);
    EXPECT_EQ(Out(), "new text\n");
}

// The folder that cannot be synced: the new file is in place, but the run
// does not say it succeeded, since a power cut could still bring back the
// old one.
TEST_F(HanconvFaults, AFolderThatCannotBeSyncedIsNoSuccess) {
    ScopedFileFault fault(FileOp::Sync, 1, EIO);
    EXPECT_EQ(Convert(), 2);
    EXPECT_EQ(Out(), "new text\n");
    EXPECT_TRUE(Others().empty());
}

} // namespace
