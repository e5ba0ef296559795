#!/usr/bin/env python3
"""Writes the lower-case table of the resource library's path hash and checks it.

A resource path hashes one UTF-16 code unit at a time, each lower-cased on its own, the same
way on every machine and in every language setting. The table lists every code unit of the
Basic Multilingual Plane whose simple (one-character) lower-case mapping in the Unicode data
is another single code unit. Full lower-casing, which may give several characters (U+0130
becomes "i" and a combining dot), is not what the hash uses: where Python's full mapping has
several characters, the simple mapping is its first one when the rest are combining marks.

    python3 tools/content/generate_lower_case_table.py           # write, then check
    python3 tools/content/generate_lower_case_table.py --check   # check only

Standard library only (unicodedata); the table follows the Unicode version of the Python
that writes it, named in the file.
"""

from __future__ import annotations

import sys
import unicodedata
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content_files import REPO_ROOT, run  # noqa: E402

TABLE_FILE = REPO_ROOT / "src" / "resources" / "LowerCaseTable.cpp"


def simple_lower(unit: int) -> int:
    """The simple lower-case mapping of one BMP code unit, or the unit itself."""
    if 0xD800 <= unit <= 0xDFFF:
        return unit
    lowered = chr(unit).lower()
    if len(lowered) == 1:
        return ord(lowered)
    if all(unicodedata.combining(c) for c in lowered[1:]):
        return ord(lowered[0])
    return unit


def mappings() -> list[tuple[int, int]]:
    pairs = []
    for unit in range(0x10000):
        lower = simple_lower(unit)
        if lower != unit and lower <= 0xFFFF:
            pairs.append((unit, lower))
    return pairs


def build() -> dict[Path, bytes]:
    pairs = mappings()
    lines = [
        "// Written by tools/content/generate_lower_case_table.py from the Unicode data "
        f"{unicodedata.unidata_version};",
        "// edit the script, not this file.",
        "",
        '#include "resources/LowerCaseTable.h"',
        "",
        "#include <algorithm>",
        "#include <array>",
        "",
        "namespace resources {",
        "",
        "namespace {",
        "",
        "struct LowerCasePair {",
        "    char16_t unit;",
        "    char16_t lower;",
        "};",
        "",
        "// Every code unit with a one-unit lower-case form, in increasing order.",
        "// clang-format off",
        f"constexpr std::array<LowerCasePair, {len(pairs)}> kLowerCase{{{{",
    ]
    for i in range(0, len(pairs), 4):
        chunk = pairs[i:i + 4]
        lines.append("    " + " ".join(f"{{0x{u:04X}, 0x{l:04X}}}," for u, l in chunk))
    lines += [
        "}};",
        "// clang-format on",
        "",
        "}  // namespace",
        "",
        "char16_t LowerCaseUnit(char16_t unit) {",
        "    if (unit < 0x80)",
        "        return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;",
        "    auto it = std::lower_bound(kLowerCase.begin(), kLowerCase.end(), unit,",
        "                               [](const LowerCasePair& p, char16_t u) { return p.unit < u; });",
        "    return it != kLowerCase.end() && it->unit == unit ? it->lower : unit;",
        "}",
        "",
        "}  // namespace resources",
        "",
    ]
    return {TABLE_FILE: "\n".join(lines).encode("utf-8")}


def check(files: dict[Path, bytes]) -> list[str]:
    errors = []
    pairs = dict(mappings())
    for unit, lower in ((0x41, 0x61), (0xC9, 0xE9), (0x130, 0x69), (0x391, 0x3B1)):
        if pairs.get(unit) != lower:
            errors.append(f"U+{unit:04X} should lower-case to U+{lower:04X}")
    if 0x69 in pairs or 0x2F in pairs:
        errors.append("lower-case letters and '/' must map to themselves")
    return errors


if __name__ == "__main__":
    sys.exit(run(__doc__.splitlines()[0], build, check))
