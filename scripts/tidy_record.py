#!/usr/bin/env python3
"""Runs clang-tidy on the given sources of a built tree, except those that a
record of earlier runs shows clean in exactly their present state.

A file's key is a SHA-256 over clang-tidy's version, the tree's .clang-tidy,
clang-tidy's arguments, every compile command of the file in the build and the
contents of every file each of those compiles reads (the depfile the compiler
wrote beside the object: the project's headers, generated headers and the
system's). Paths inside the tree and the build folder are taken relative to
them, so a clone elsewhere finds the same keys. A file without a complete
depfile has no key: it is checked every time and never recorded.

The record (one "KEY PATH" a line) is rewritten after each run: the files of
the run with the keys they were found clean with now, the lines of other
files as they were, while those files exist. It is committed with the
sources, which gives a clean clone the results of the last run before it.

  tidy_record.py --root ROOT --build BUILD --record FILE [--jobs N] [--all]
                 [--tidy-arg ARG]... FILE...
Status 0: every file clean; 1: findings (printed on standard error).
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

RECORD_HEADER = (
    "# Files that clang-tidy found clean, by a key over the file, all it includes,\n"
    "# its compile commands, .clang-tidy and clang-tidy's version.\n"
    "# scripts/check-style.sh checks only the files not listed with their present\n"
    "# key and rewrites this file: commit it with the change.\n"
)


def read_depfile(path):
    """The prerequisites of a make rule as the compiler writes it (-MD)."""
    with open(path, encoding="utf-8", errors="surrogateescape") as handle:
        text = handle.read().replace("\\\n", " ")
    names = []
    for token in re.findall(r"(?:\\.|[^\s\\])+", text):
        if token.endswith(":"):
            continue
        names.append(re.sub(r"\\(.)", r"\1", token))
    return names


class Keys:
    def __init__(self, root, build, config):
        self.root = os.path.realpath(root)
        self.build = os.path.realpath(build)
        self.config = config
        self.digests = {}
        self.entries = {}
        with open(os.path.join(self.build, "compile_commands.json"), encoding="utf-8") as handle:
            for entry in json.load(handle):
                file = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
                self.entries.setdefault(file, []).append(entry)

    def relative(self, path):
        """A path inside the build or the tree as a tag of its own."""
        for base, tag in ((self.build, "@BUILD@"), (self.root, "@ROOT@")):
            if path == base or path.startswith(base + os.sep):
                return tag + path[len(base):]
        return path

    def digest(self, path):
        if path not in self.digests:
            with open(path, "rb") as handle:
                self.digests[path] = hashlib.sha256(handle.read()).hexdigest()
        return self.digests[path]

    def command_words(self, entry):
        if "arguments" in entry:
            return list(entry["arguments"])
        return shlex.split(entry["command"])

    def key(self, file):
        """The file's key, or None where a part of it cannot be read."""
        entries = self.entries.get(os.path.realpath(file))
        if not entries:
            return None
        hasher = hashlib.sha256(self.config)
        try:
            for entry in entries:
                directory = entry["directory"]
                words = self.command_words(entry)
                normal = [self.normalise_word(word) for word in words]
                hasher.update(("\0".join(normal) + "\n").encode("utf-8", "surrogateescape"))
                output = words[words.index("-o") + 1]
                depfile = os.path.join(directory, output + ".d")
                source = os.path.join(directory, entry["file"])
                if os.path.getmtime(depfile) < os.path.getmtime(source):
                    return None
                # In the order of the names as hashed: the system's headers
                # sort before or after the tree by where the tree lies.
                deps = sorted((self.relative(dep), dep) for dep in {
                    os.path.normpath(os.path.join(directory, name))
                    for name in read_depfile(depfile)})
                for name, dep in deps:
                    line = f"{name} {self.digest(dep)}\n"
                    hasher.update(line.encode("utf-8", "surrogateescape"))
        except (OSError, ValueError, IndexError):
            return None
        return hasher.hexdigest()

    def normalise_word(self, word):
        return word.replace(self.build, "@BUILD@").replace(self.root, "@ROOT@")


def read_record(path):
    clean = set()
    try:
        with open(path, encoding="utf-8") as handle:
            for line in handle:
                parts = line.split()
                if len(parts) == 2 and not line.startswith("#"):
                    clean.add((parts[0], parts[1]))
    except FileNotFoundError:
        pass
    return clean


def write_record(path, clean, kept):
    lines = sorted({f"{key} {file}\n" for file, key in clean.items()} |
                   {f"{key} {file}\n" for key, file in kept})
    new = RECORD_HEADER + "".join(lines)
    try:
        with open(path, encoding="utf-8") as handle:
            if handle.read() == new:
                return
    except FileNotFoundError:
        pass
    temporary = path + ".new"
    with open(temporary, "w", encoding="utf-8") as handle:
        handle.write(new)
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--record", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--tidy", default="clang-tidy")
    parser.add_argument("--tidy-arg", action="append", default=[])
    parser.add_argument("--all", action="store_true", help="check every file, whatever the record says")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    root = os.path.realpath(args.root)
    build = os.path.realpath(args.build)

    version = subprocess.run([args.tidy, "--version"], check=True, capture_output=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as handle:
        config = version + b"\0" + handle.read() + b"\0"
    tidy_args = [arg.replace(root, "@ROOT@") for arg in args.tidy_arg]
    config += "\0".join(tidy_args).encode("utf-8") + b"\0"
    keys = Keys(root, build, config)

    kept = {(key, file) for key, file in read_record(args.record)
            if file not in args.files and os.path.isfile(os.path.join(root, file))}
    recorded = set() if args.all else read_record(args.record)
    clean = {}
    to_check = []
    for file in args.files:
        key = keys.key(os.path.join(root, file))
        if key is not None and (key, file) in recorded:
            clean[file] = key
        else:
            to_check.append((file, key))

    def check(item):
        file, _ = item
        run = subprocess.run([args.tidy, "-p", build, "--quiet", *args.tidy_arg, file],
                             cwd=root, capture_output=True, text=True, errors="replace")
        return item, run.returncode, run.stdout + run.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        for (file, key), status, output in pool.map(check, to_check):
            if status == 0:
                if key is not None:
                    clean[file] = key
            else:
                failed.append((file, output))
    write_record(args.record, clean, kept)

    checked = len(to_check)
    summary = (f"{len(args.files)} files: {checked} checked, "
               f"{len(args.files) - checked} unchanged since a clean check")
    if failed:
        findings = sorted({line for _, output in failed for line in output.splitlines()
                           if re.match(r"^/.*: (warning|error): ", line)})
        if findings:
            print("\n".join(findings), file=sys.stderr)
        else:
            for _, output in failed:
                print(output, file=sys.stderr)
        names = ", ".join(file for file, _ in failed)
        print(f"check-style: clang-tidy findings in {names} ({summary})", file=sys.stderr)
        return 1
    print(f"check-style: clang-tidy clean ({summary})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
