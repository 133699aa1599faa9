#!/usr/bin/env python3
"""Compares two JSON reports of cogcalc-cli: every text and every key the
same, byte for byte; every number within 1e-12 of the other (relative to
the larger magnitude, absolute below 1).

    same_json.py REFERENCE.json TESTED.json
"""
import json
import sys

TOLERANCE = 1e-12


def differences(a, b, where="$"):
    if isinstance(a, bool) or isinstance(b, bool) or a is None or b is None:
        if a is not b and a != b:
            yield f"{where}: {a!r} != {b!r}"
    elif isinstance(a, (int, float)) and isinstance(b, (int, float)):
        if abs(a - b) > TOLERANCE * max(1.0, abs(a), abs(b)):
            yield f"{where}: {a!r} != {b!r}"
    elif isinstance(a, str) or isinstance(b, str):
        if a != b:
            yield f"{where}: {a!r} != {b!r}"
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            yield f"{where}: {len(a)} items != {len(b)} items"
        for i, (x, y) in enumerate(zip(a, b)):
            yield from differences(x, y, f"{where}[{i}]")
    elif isinstance(a, dict) and isinstance(b, dict):
        if list(a) != list(b):
            yield f"{where}: keys {list(a)} != {list(b)}"
        for key in a:
            if key in b:
                yield from differences(a[key], b[key], f"{where}.{key}")
    else:
        yield f"{where}: {type(a).__name__} != {type(b).__name__}"


def main(reference, tested):
    with open(reference, "rb") as f:
        a = json.loads(f.read().decode("utf-8"))
    with open(tested, "rb") as f:
        b = json.loads(f.read().decode("utf-8"))
    found = list(differences(a, b))
    for line in found[:20]:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
