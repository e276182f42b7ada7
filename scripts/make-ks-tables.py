#!/usr/bin/env python3
"""Writes the KS C 5601 tables of src/codes from the C library's own converter.

Run once by hand (python3 scripts/make-ks-tables.py src/codes); the output is
committed. The tests compare the committed tables with iconv(3) again, so a
table that drifts from the C library fails them.

- KSSyllableTable.h: the 2350 syllables, one row of 94 per KS first byte,
  written as Korean text (turned into Johab at compile time).
- KSSymbolTable.cpp: every other KS C 5601 character outside Hangul (symbols,
  the archaic jamo of row 0xA4, Hanja) with its Johab code and Unicode value.
"""
import subprocess
import sys


def iconv(data: bytes, src: str, dst: str) -> bytes:
    return subprocess.run(["iconv", "-f", src, "-t", dst], input=data,
                          check=True, capture_output=True).stdout


def decode_each(pairs, src, dst):
    # One call for all: join with LF and split again; every entry is one char.
    blob = b"\n".join(pairs)
    out = iconv(blob, src, dst)
    return out.split(b"\n") if dst != "UTF-32BE" else None


def main(outdir: str) -> None:
    rows = []
    for h in range(0xB0, 0xC9):
        row = bytes(b for l in range(0xA1, 0xFF) for b in (h, l))
        rows.append((h, iconv(row, "EUC-KR", "UTF-8").decode("utf-8")))
    assert sum(len(t) for _, t in rows) == 2350

    with open(f"{outdir}/KSSyllableTable.h", "w", encoding="utf-8") as f:
        f.write("""#pragma once
// The 2350 Hangul syllables of KS C 5601 (rows 0xB0 to 0xC8, columns 0xA1 to
// 0xFE) in the standard's order, as Johab codes. Entry n has KS code
// ((0xB0 + n / 94) << 8) | (0xA1 + n % 94). The order is ascending in Johab
// too, so the table is searched by bisection.
// Written from the C library's EUC-KR converter by
// scripts/make-ks-tables.py; the tests check it against iconv(3).
#include <array>

#include "codes/JohabTable.h"

inline constexpr int KSSyllableCount = 2350;

// clang-format off
inline constexpr std::array<WORD, KSSyllableCount> KSSyllableTable = JohabTable<KSSyllableCount>(
""")
        for n, (h, text) in enumerate(rows):
            sep = "," if n + 1 < len(rows) else ""
            f.write(f'    /* {h:02X} */ Johab("{text}"){sep}\n')
        f.write(""");
// clang-format on
static_assert(KSSyllableTable[0] == 0x8861 && KSSyllableTable[KSSyllableCount - 1] == 0xD3B7);
""")

    # Symbols, archaic jamo and Hanja.
    positions = []
    for h in list(range(0xA1, 0xAD)) + list(range(0xCA, 0xFE)):
        for l in range(0xA1, 0xFF):
            if h == 0xA4 and l <= 0xD3:
                continue  # the 51 modern jamo live in the Hangul region of Johab
            positions.append((h, l))
    entries = []
    for h, l in positions:
        ks = bytes((h, l))
        try:
            u = iconv(ks, "EUC-KR", "UTF-32BE")
            j = iconv(ks, "EUC-KR", "JOHAB")
        except subprocess.CalledProcessError:
            continue
        if len(u) != 4 or len(j) != 2:
            continue
        entries.append(((j[0] << 8) | j[1], (h << 8) | l, int.from_bytes(u, "big")))
    entries.sort()
    with open(f"{outdir}/KSSymbolTable.cpp", "w", encoding="utf-8") as f:
        f.write("""// Every KS C 5601 character outside Hangul: symbols, the archaic jamo of row
// 0xA4 and Hanja, with its Johab code and Unicode value, sorted by Johab code.
// Written from the C library's EUC-KR and JOHAB converters by
// scripts/make-ks-tables.py; the tests check it against iconv(3).
#include "codes/KSSymbolTable.h"

// clang-format off
const std::array<KSSymbol, KSSymbolCount> KSSymbolTable = {{
""")
        for i in range(0, len(entries), 4):
            chunk = entries[i:i + 4]
            f.write("    " + " ".join(f"{{0x{j:04X}, 0x{k:04X}, 0x{u:04X}}}," for j, k, u in chunk) + "\n")
        f.write("}};\n// clang-format on\n")
    print(len(entries), "symbols")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
