#!/usr/bin/env python3
"""Writes src/codes/KSHanjaVariants.h from the committed KS symbol table.

KS X 1001 holds some Hanja more than once, once under each of their readings
(樂 under 낙, 락, 악 and 요). The C library maps one of the codes to the
Hanja's Unicode value and gives each of the others (the repeats) a CJK
compatibility ideograph (U+F900-U+FA0B) whose canonical decomposition is that
value. The header pairs each repeat's Johab code with the Hanja's Unicode
value (which KS gives a code of its own for all but 郎 and 隸), sorted by the
repeat's code.

Run once by hand (python3 scripts/make-hanja-variants.py src/codes); the
output is committed.
"""
import re
import sys
import unicodedata


def main(outdir: str) -> None:
    table = open(f"{outdir}/KSSymbolTable.cpp", encoding="utf-8").read()
    entries = [tuple(int(v, 16) for v in m)
               for m in re.findall(r"\{0x([0-9A-F]{4}), 0x([0-9A-F]{4}), 0x([0-9A-F]{4})\}", table)]
    pairs = []
    for johab, ks, u in entries:
        if not 0xF900 <= u <= 0xFAFF:
            continue
        base = unicodedata.normalize("NFC", chr(u))
        assert len(base) == 1 and ord(base) != u, hex(u)
        pairs.append((johab, ord(base), chr(u), base))
    pairs.sort()
    lines = [
        "#pragma once",
        "// The Hanja KS X 1001 holds more than once, once under each of their",
        "// readings (樂 under 낙, 락, 악 and 요): the C library gives one code the",
        "// Hanja's Unicode value and each other one (a repeat) a compatibility",
        "// ideograph. Each repeat's Johab code with the Hanja's Unicode value,",
        "// sorted by the repeat's code; KS has 郎 and 隸 only as repeats. Written",
        "// from the KS symbol table by scripts/make-hanja-variants.py.",
        "#include <array>",
        "",
        '#include "platform/Types.h"',
        "",
        "struct KSHanjaVariant {",
        "    WORD variant;",
        "    WORD unified;",
        "};",
        "",
        f"inline constexpr std::array<KSHanjaVariant, {len(pairs)}> KSHanjaVariants = {{{{",
        "    // clang-format off",
    ]
    for i in range(0, len(pairs), 4):
        row = " ".join(f"{{0x{v:04X}, 0x{b:04X}}}," for v, b, _, _ in pairs[i:i + 4])
        chars = " ".join(f"{b}" for _, _, _, b in pairs[i:i + 4])
        lines.append(f"    {row} // {chars}")
    lines += ["    // clang-format on", "}};", ""]
    open(f"{outdir}/KSHanjaVariants.h", "w", encoding="utf-8").write("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "src/codes")
