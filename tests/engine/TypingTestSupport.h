#pragma once
// The fixture of the character entry and Enter tests: a test window with a
// scripted modal service, and the syllable they type most.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "TestWindow.h"
#include "codes/JohabLiteral.h"
#include "platform/Memory.h"
#include "platform/ModalService.h"

namespace typing_test {

inline const std::string Ga = Bytes(Johab("가"));

class Typing : public ::testing::Test {
protected:
    void SetUp() override {
        scope.emplace(modal);
        window = TestWindow::Open();
    }
    void TearDown() override {
        ClearAllocFailures();
        window.reset();
        scope.reset();
    }
    TEditBuffer& B() { return window->Buffer(); }
    void English() { B().hangulMode = 0; }
    void Overwrite() { B().insertMode = 0; }
    std::size_t Beeps() const { return modal.beeps.size(); }
    std::vector<std::string> Lines() const { return window->Lines(); }

    ScriptedModalService modal;
    std::optional<ScopedModalService> scope;
    std::unique_ptr<TestWindow> window;
};

using Text = std::vector<std::string>;

} // namespace typing_test
