#!/usr/bin/env python3
"""Copies docs/guide.md, the program's «Справка» > «Руководство», into the
README between its guide markers, so that the two never drift apart (a test
compares them)."""
import pathlib
import sys

BEGIN = "<!-- guide: docs/guide.md -->\n"
END = "<!-- /guide -->\n"


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    readme = root / "README.md"
    text = readme.read_text(encoding="utf-8")
    guide = (root / "docs" / "guide.md").read_text(encoding="utf-8")
    start = text.find(BEGIN)
    end = text.find(END)
    if start < 0 or end < start:
        print("README.md has no guide markers", file=sys.stderr)
        return 1
    updated = text[: start + len(BEGIN)] + guide + text[end:]
    if updated != text:
        readme.write_text(updated, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
