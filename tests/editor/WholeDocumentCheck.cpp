// Every test of this binary runs with the undo history's whole-document
// check: a change to the text that no primitive reported fails the test.
#include <gtest/gtest.h>

#include "engine/Undo.h"

namespace {

const bool checking =
    TUndoHistory::CheckEveryCommand([](const char* what) { ADD_FAILURE() << what; });

} // namespace
