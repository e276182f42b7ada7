// Reads arbitrary desktop files. Whatever the bytes, the reader must stay
// inside them, give only records it read whole, below the counter, with a
// code the editor knows, a layout flag and a name of at most 80 bytes; and writing
// what it read must give a file that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "codes/TextCode.h"
#include "shell/DesktopFile.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DesktopContents c = DecodeDesktop(std::span<const BYTE>(data, size));
    Require(c.hasCounter == (size >= 2));
    Require(c.records.size() * DesktopRecordSize + (c.hasCounter ? 2 : 0) <= size);
    if (c.hasCounter) {
        Require(c.records.empty() || c.records.size() < c.windowCounter);
    }
    for (const DesktopRecord& r : c.records) {
        Require(IsTextCode(r.readCode));
        Require(r.layout2 == 0 || r.layout2 == 1);
        Require(RecordFileName(r).size() <= DesktopNameSize);
    }
    const std::vector<BYTE> again = EncodeDesktop(c.windowCounter, c.records);
    Require(again.size() == 2 + DesktopRecordSize * c.records.size() + DesktopEndRecordSize);
    const DesktopContents back = DecodeDesktop(again);
    Require(back.complete && back.windowCounter == c.windowCounter);
    // A counter that stopped the first reading stops the second one too.
    Require(back.records.size() == c.records.size());
    for (std::size_t i = 0; i < back.records.size(); ++i) {
        Require(back.records[i] == c.records[i]);
    }
    return 0;
}
