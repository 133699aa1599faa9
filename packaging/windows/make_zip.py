#!/usr/bin/env python3
"""Writes the portable zip from the staged files, reproducibly: the files of
LIST (one path a line, relative to ROOT, in the order given), every one dated
EPOCH (seconds, in UTC), with no owner, mode or further time stamps (the
extra fields that tar-style writers add carry the files' change times).

    make_zip.py OUT.zip ROOT LIST EPOCH
"""
import os
import sys
import time
import zipfile


def main(out, root, listing, epoch):
    # A zip dates its files from 1980 on.
    date = time.gmtime(max(int(epoch), 315532800))[:6]
    with open(listing, encoding="utf-8") as f:
        paths = [line.rstrip("\n") for line in f if line.strip()]
    with zipfile.ZipFile(out + ".part", "w") as archive:
        for path in paths:
            entry = zipfile.ZipInfo(path, date_time=date)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 0  # MS-DOS: no Unix owner or mode
            entry.external_attr = 0
            with open(os.path.join(root, path), "rb") as f:
                archive.writestr(entry, f.read(), compresslevel=9)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
