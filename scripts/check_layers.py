#!/usr/bin/env python3
"""Fails on every #include that points to a later layer.

The layer order is cmake/layers.txt, lowest first; the build reads the same
table. A file belongs to the layer whose folder is the longest prefix of its
path; an include names a layer the same way. Code may include its own layer
and the layers before it, never one after. Prints FILE:LINE for every
include that breaks the rule and exits 1 when there is any.

    scripts/check_layers.py [--table FILE] [--root DIR] [--count]
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = ('.h', '.hpp', '.cpp', '.cc', '.inl')


def read_table(path):
    """[(folder, library)] in the table's order."""
    layers = []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            fields = line.split()
            if len(fields) != 2:
                sys.exit(f"{path}:{number}: expected 'FOLDER LIBRARY'")
            layers.append((fields[0].rstrip('/'), fields[1]))
    return layers


def layer_of(path, folders):
    """Index of the layer holding `path` (a path from the root), or None."""
    best = None
    for index, folder in enumerate(folders):
        if path == folder or path.startswith(folder + '/'):
            if best is None or len(folder) > len(folders[best]):
                best = index
    return best


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--table', default=None)
    parser.add_argument('--count', action='store_true', help='print only the number of upward includes')
    args = parser.parse_args()
    table = args.table or os.path.join(args.root, 'cmake', 'layers.txt')
    folders = [folder for folder, _ in read_table(table)]

    upward = []
    for folder in folders:
        top = os.path.join(args.root, folder)
        for directory, subdirs, files in os.walk(top):
            subdirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.relpath(os.path.join(directory, name), args.root)
                own = layer_of(path, folders)
                if own != folders.index(folder):
                    continue  # a nested layer's file; visited under its own folder
                with open(os.path.join(args.root, path), encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = layer_of(match.group(1), folders)
                        if target is not None and target > own:
                            upward.append(f"{path}:{number}: includes \"{match.group(1)}\" of {folders[target]}/, "
                                          f"a later layer than {folders[own]}/")
    if args.count:
        print(len(upward))
    else:
        for message in upward:
            print(message)
        sys.stdout.flush()
        if upward:
            print(f"{len(upward)} include(s) point to a later layer (order: {table})", file=sys.stderr)
    return 1 if upward else 0


if __name__ == '__main__':
    sys.exit(main())
