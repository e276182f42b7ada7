/*
 * Tests on this fixture load a file into `lines` and `lineCount`, look at the held lines and save
 * from the same two members. Code 1 is the form inside the store: Load converts from the given
 * code to 1, Save from 1 to the given code. Both go through one `textFile`, so a save follows on
 * from the load before it.
 */
#pragma once
// A line store, its loader and a folder of its own for each test: the
// fixture of the tests that load and save whole files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codes/LineStore.h"
#include "codes/TTextFile.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"

#include "TempFolder.h"

class TextFileFixture : public ::testing::Test {
protected:
    static constexpr HWND kOwner = 78;

    void TearDown() override { FreeLinesFrom(lines, 0); }

    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        return folder_.Write(name, bytes);
    }
    static std::string ReadFile(const std::string& path) { return ReadBytes(path); }
    int Load(const std::string& path, int16 code) {
        return LoadText(textFile, kOwner, lines, lineCount, path.c_str(), code, 1, &report);
    }
    int Save(const std::string& path, int16 code) {
        return SaveText(textFile, kOwner, lines, lineCount, path.c_str(), 1, code);
    }
    // An empty slot gives a marker text, so a comparison fails readably instead of locking handle
    // 0.
    std::string LineText(int n) const {
        if (lines[n] == 0) {
            return "<no line>";
        }
        std::string s(static_cast<const char*>(GlobalLock(lines[n])));
        GlobalUnlock(lines[n]);
        return s;
    }
    std::vector<std::string> Held() const {
        std::vector<std::string> held;
        for (int n = 0; n < lineCount; ++n) {
            held.push_back(LineText(n));
        }
        return held;
    }

    ScriptedModalService modal;
    // Declared after `modal`, which it is built from, and so destroyed before it.
    ScopedModalService scoped{modal};
    TCodeConverter converter;
    TTextFile textFile{converter};
    LineTable lines{};
    int16 lineCount = 0;
    TextLoadReport report;
    TempFolder folder_{"textfile"};
};
