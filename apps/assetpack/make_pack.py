#!/usr/bin/python3
"""Writes the asset pack (a ZIP archive) from a folder, byte for byte the same on every run.

    make_pack.py <folder> <output.pak>

Every file under the folder becomes one entry named by its path relative to the folder, with
forward slashes; entries are in sorted name order, deflated, with a fixed time stamp and fixed
attributes, no archive comment, no directory entries and no data descriptors. An empty file is
refused (the engine's pack index leaves zero-size entries out, so it could never be opened). The
archive is written beside the output and renamed into place only when complete.
"""
import os
import sys
import zipfile

FIXED_TIME = (1980, 1, 1, 0, 0, 0)
FILE_MODE = 0o100644


def entries(folder):
    names = []
    for root, _dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            names.append(os.path.relpath(path, folder).replace(os.sep, "/"))
    return sorted(names, key=lambda n: n.encode("utf-8"))


def write_pack(folder, output):
    partial = output + ".partial"
    with zipfile.ZipFile(partial, "w", allowZip64=False) as pack:
        for name in entries(folder):
            with open(os.path.join(folder, name), "rb") as source:
                data = source.read()
            if not data:
                raise SystemExit("make_pack.py: refusing the empty file " + name)
            info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = FILE_MODE << 16
            pack.writestr(info, data, compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    os.replace(partial, output)


def main(argv):
    if len(argv) != 3 or not os.path.isdir(argv[1]):
        raise SystemExit("usage: make_pack.py <folder> <output.pak>")
    write_pack(argv[1], argv[2])


if __name__ == "__main__":
    main(sys.argv)
