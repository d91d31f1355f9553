#!/usr/bin/env python3
"""Writes the C source of a stand-in shared library: one empty function for every function that
the library's own headers declare (read with gcc's -aux-info), so that a link against it fails
on any call the real library does not offer. Never run; only linked against.

    standin_libs.py AUX_INFO_FILE HEADER_PATTERN [EXCLUDED_PATTERN] > lib.c
"""
import re
import sys


def main():
    aux, wanted = sys.argv[1], re.compile(sys.argv[2])
    excluded = re.compile(sys.argv[3]) if len(sys.argv) > 3 else None
    names = set()
    for line in open(aux):
        # /* /usr/include/SDL2/SDL_video.h:123:NC */ extern int SDL_GetNumVideoDisplays (void);
        m = re.match(r"/\* (\S+):\d+:[NO]C \*/ extern .*?\b(\w+) \(", line)
        if m and wanted.search(m.group(1)):
            names.add(m.group(2))
    names = sorted(n for n in names if not (excluded and excluded.search(n)))
    if not names:
        sys.exit(f"standin_libs: no function declared in headers matching {sys.argv[2]}")
    for name in names:
        print(f"void {name}(void) {{}}")


if __name__ == "__main__":
    main()
