#!/usr/bin/env python3
"""The include check: every #include "..." of the project points down the layers.

usage: tools/check_layers.py [BUILD_DIR] [--layers FILE] [-v]
       tools/check_layers.py --self-test

BUILD_DIR (default build/release) holds the compile_commands.json of a
configured build (CMAKE_EXPORT_COMPILE_COMMANDS). The layers are declared in
tools/layers.txt: folders of the checkout, the lowest first; a folder may
include the folders on earlier lines; the folders of one line are rooms of one
floor and may not include each other; a file belongs to the longest folder
that holds it.

Each quoted include is resolved to the file it names as the compiler finds it:
in the including file's own folder, then the -iquote, -I, -isystem and
-idirafter folders of the translation unit, in order. A translation unit's
includes are followed into the headers they reach, with that unit's paths. A
header that no unit reaches takes the paths of the targets whose folder holds
it (the units compiled from its folder, or the nearest folder above with
some). Includes that resolve outside the checkout (Qt, GoogleTest, ...) or
into the build folder (generated files) are not checked.

It fails (exit 1) on an include that points up or sideways between folders,
on a cycle among folders, on an include from or to a file in no declared
folder, and on a -I folder outside the checkout (a third-party header must
come in as a system header: its warnings would otherwise fail the -Werror
build). Before it checks, it runs its self-test (a fixture tree with an
upward and a sideways include) so that it cannot pass everything unseen.
Python 3 standard library only.
"""

import argparse
import json
import os
import re
import shlex
import sys
import tempfile

HEADER_EXTENSIONS = (".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
PATH_FLAGS = ("-iquote", "-I", "-isystem", "-idirafter")


class Layers:
    """The floors of a layers file: folder -> floor number, lowest 0."""

    def __init__(self, path, root):
        self.path = path
        self.floor_of = {}
        self.floors = []
        self.errors = []
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                folders = line.split("#", 1)[0].split()
                if not folders:
                    continue
                for folder in folders:
                    folder = folder.strip("/")
                    where = f"{os.path.relpath(path, root)}:{number}"
                    if folder in self.floor_of:
                        self.errors.append(f"{where}: {folder} is declared twice")
                    elif not os.path.isdir(os.path.join(root, folder)):
                        self.errors.append(f"{where}: {folder} is not a folder of the checkout")
                    self.floor_of[folder] = len(self.floors)
                self.floors.append([f.strip("/") for f in folders])
        # Longest first, so that the first match is the longest.
        self._by_length = sorted(self.floor_of, key=len, reverse=True)

    def folder_of(self, rel):
        for folder in self._by_length:
            if rel == folder or rel.startswith(folder + "/"):
                return folder
        return None


class CompileDb:
    """compile_commands.json: per translation unit, its file and search path."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            entries = json.load(f)
        self.units = []  # (file, paths tuple, -I folders)
        for e in entries:
            directory = e.get("directory", ".")
            args = e.get("arguments") or shlex.split(e["command"])
            quote, bracket, system, after = [], [], [], []
            lists = {"-iquote": quote, "-I": bracket, "-isystem": system, "-idirafter": after}
            i = 0
            while i < len(args):
                a = args[i]
                for flag in PATH_FLAGS:
                    if a == flag and i + 1 < len(args):
                        lists[flag].append(args[i + 1])
                        i += 1
                        break
                    if a.startswith(flag) and len(a) > len(flag):
                        lists[flag].append(a[len(flag):])
                        break
                i += 1
            absolute = lambda p: os.path.normpath(os.path.join(directory, p))
            paths = tuple(absolute(p) for p in quote + bracket + system + after)
            self.units.append((absolute(e["file"]), paths, [absolute(p) for p in bracket]))


class Checker:
    def __init__(self, root, build, layers):
        self.root = os.path.realpath(root)
        self.build = os.path.realpath(build)
        self.layers = layers
        self._isfile = {}
        self._includes = {}
        self.edges = {}  # (from rel, to rel) -> include text
        self.external = 0
        self.unresolved = {}  # (from rel, include) -> count
        self.files = set()
        self.problems = []

    def isfile(self, path):
        known = self._isfile.get(path)
        if known is None:
            known = self._isfile[path] = os.path.isfile(path)
        return known

    def includes_of(self, path):
        names = self._includes.get(path)
        if names is None:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    names = INCLUDE_RE.findall(f.read())
            except OSError:
                names = []
            self._includes[path] = names
        return names

    def in_project(self, path):
        return path.startswith(self.root + "/") and not (
            path == self.build or path.startswith(self.build + "/"))

    def rel(self, path):
        return os.path.relpath(path, self.root)

    def resolve(self, name, own_dir, paths):
        if os.path.isabs(name):
            return os.path.normpath(name) if self.isfile(name) else None
        for folder in (own_dir,) + paths:
            candidate = os.path.normpath(os.path.join(folder, name))
            if self.isfile(candidate):
                return candidate
        return None

    def walk(self, start, paths, seen):
        """Follows the quoted includes of start, as a unit with paths compiles them."""
        stack = [start]
        while stack:
            path = stack.pop()
            if (path, paths) in seen:
                continue
            seen.add((path, paths))
            self.files.add(path)
            for name in self.includes_of(path):
                target = self.resolve(name, os.path.dirname(path), paths)
                if target is None:
                    key = (self.rel(path), name)
                    self.unresolved[key] = self.unresolved.get(key, 0) + 1
                elif not self.in_project(target):
                    self.external += 1
                else:
                    self.edges.setdefault((self.rel(path), self.rel(target)), name)
                    stack.append(target)

    def run(self, db):
        seen = set()
        unit_paths_by_dir = {}
        third_party = set()
        for path, paths, bracket in db.units:
            if not self.in_project(path):
                continue
            self.walk(path, paths, seen)
            unit_paths_by_dir.setdefault(os.path.dirname(path), set()).add(paths)
            for folder in bracket:
                if not folder.startswith(self.root + "/") and folder != self.root:
                    third_party.add(folder)
        units = {p for p, _, _ in db.units}
        # Headers no unit reaches: with the paths of the units of their folder.
        reached = {p for p, _ in seen}
        for folder in sorted(self.layers.floor_of):
            for dirpath, dirnames, filenames in os.walk(os.path.join(self.root, folder)):
                dirnames[:] = sorted(d for d in dirnames
                                     if not os.path.join(dirpath, d).startswith(self.build))
                for name in sorted(filenames):
                    path = os.path.join(dirpath, name)
                    if path in reached or path in units or not name.endswith(HEADER_EXTENSIONS):
                        continue
                    holder = dirpath
                    while holder.startswith(self.root) and holder not in unit_paths_by_dir:
                        holder = os.path.dirname(holder)
                    for paths in sorted(unit_paths_by_dir.get(holder, {()})):
                        self.walk(path, paths, seen)
        for folder in sorted(third_party):
            self.problems.append(
                f"-I {folder} lies outside the checkout: a third-party folder must come in as "
                f"-isystem (an imported target), or its headers' warnings fail the build")
        self.check_edges()

    def check_edges(self):
        layers = self.layers
        graph = {}
        for (src, dst), name in sorted(self.edges.items()):
            fa, fb = layers.folder_of(src), layers.folder_of(dst)
            if fa is None or fb is None:
                which = src if fa is None else dst
                self.problems.append(f"{src} includes {dst}: {which} is in no folder of "
                                     f"{os.path.relpath(layers.path, self.root)}")
                continue
            if fa == fb:
                continue
            graph.setdefault(fa, set()).add(fb)
            a, b = layers.floor_of[fa], layers.floor_of[fb]
            if a < b:
                self.problems.append(f"{src} includes {dst}: {fa} is below {fb}")
            elif a == b:
                self.problems.append(f"{src} includes {dst}: {fa} and {fb} are rooms of one floor")
        for cycle in cycles(graph):
            self.problems.append("cycle among folders: " + " -> ".join(cycle + [cycle[0]]))

    def folder_edges(self):
        count = 0
        for src, dst in self.edges:
            if self.layers.folder_of(src) != self.layers.folder_of(dst):
                count += 1
        return count


def cycles(graph):
    """One cycle per strongly connected component of more than one folder (Tarjan)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def connect(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                connect(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(path_through(graph, set(component)))

    for v in sorted(graph):
        if v not in index:
            connect(v)
    return found


def path_through(graph, component):
    """A cycle inside a strongly connected component, from its first folder."""
    start = min(component)
    # Breadth-first from start back to start inside the component.
    previous = {}
    queue = [start]
    while queue:
        v = queue.pop(0)
        for w in sorted(graph.get(v, ())):
            if w not in component:
                continue
            if w == start:
                path = [v]
                while path[-1] != start:
                    path.append(previous[path[-1]])
                return list(reversed(path))
            if w not in previous:
                previous[w] = v
                queue.append(w)
    return sorted(component)


def check(root, build, layers_path, verbose=False, out=sys.stdout):
    layers = Layers(layers_path, root)
    commands = os.path.join(build, "compile_commands.json")
    if not os.path.isfile(commands):
        print(f"check_layers: no {commands} (configure the build first)", file=out)
        return 2, None
    checker = Checker(root, build, layers)
    checker.problems.extend(layers.errors)
    checker.run(CompileDb(commands))
    sources = sum(1 for f in checker.files if not f.endswith(HEADER_EXTENSIONS))
    headers = len(checker.files) - sources
    print(f"check_layers: {sources} sources and {headers} headers, {len(checker.edges)} "
          f"includes of project files ({checker.folder_edges()} between folders), "
          f"{checker.external} of outside files; {len(layers.floor_of)} folders on "
          f"{len(layers.floors)} floors ({os.path.relpath(layers_path, root)})", file=out)
    if verbose:
        for (src, name), count in sorted(checker.unresolved.items()):
            print(f"  not found (a system header?): {src}: \"{name}\"", file=out)
    for problem in checker.problems:
        print(f"  {problem}", file=out)
    if checker.problems:
        print(f"check_layers: {len(checker.problems)} problems", file=out)
        return 1, checker
    return 0, checker


# The self-test's fixture: floors low < mid < (left, right). mid/Up.cpp
# reaches left/ through -I, and so does low/Deep.h that it includes (low/'s
# own units could not); left/ includes right/ by a relative path;
# mid/sub/Lone.h, which no unit includes, reaches left/ with the paths of
# mid/'s units.
FIXTURE = {
    "layers.txt": "# fixture\nlow\nmid\nleft right\n",
    "low/Low.h": "#pragma once\n",
    "low/Low.cpp": '#include "Low.h"\n#include <vector>\n',
    "mid/Mid.h": '#pragma once\n#include "Low.h"\n',
    "mid/Mid.cpp": '#include "Mid.h"\n#include "Low.h"\n',
    "mid/Up.cpp": '#include "Mid.h"\n#include "Left.h"\n#include "Deep.h"\n',
    "low/Deep.h": '#include "Left.h"\n',
    "left/Left.h": '#pragma once\n#include "Mid.h"\n',
    "left/Left.cpp": '#include "Left.h"\n#include "../right/Right.h"\n',
    "right/Right.h": '#pragma once\n#include "Low.h"\n',
    "mid/sub/Lone.h": '#include "Left.h"\n',
}
FIXTURE_UNITS = [
    ("low/Low.cpp", ["low"]),
    ("mid/Mid.cpp", ["mid", "low"]),
    ("mid/Up.cpp", ["mid", "low", "left"]),
    ("left/Left.cpp", ["left", "mid", "low"]),
]
FIXTURE_EXPECTED = [
    "left/Left.cpp includes right/Right.h: left and right are rooms of one floor",
    "mid/Up.cpp includes left/Left.h: mid is below left",
    "low/Deep.h includes left/Left.h: low is below left",
    "mid/sub/Lone.h includes left/Left.h: mid is below left",
    "cycle among folders: left -> mid -> left",
]


def self_test(quiet=False):
    with tempfile.TemporaryDirectory(prefix="check_layers.") as tmp:
        root = os.path.join(tmp, "src")
        build = os.path.join(root, "build")
        for rel, text in FIXTURE.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)) or root, exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        os.makedirs(build)
        units = [{"directory": build, "file": os.path.join(root, src),
                  "command": "g++ " + " ".join(f"-I{os.path.join(root, p)}" for p in paths)
                             + f" -isystem /usr/include/none -o x.o -c {os.path.join(root, src)}"}
                 for src, paths in FIXTURE_UNITS]
        with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump(units, f)

        class Quiet:
            def write(self, _):
                pass

        rc, checker = check(root, build, os.path.join(root, "layers.txt"), out=Quiet())
        problems = checker.problems if checker else []
        failures = []
        if rc != 1:
            failures.append(f"exit status {rc}, expected 1")
        if sorted(problems) != sorted(FIXTURE_EXPECTED):
            failures.append("found:\n    " + "\n    ".join(problems) +
                            "\n  expected:\n    " + "\n    ".join(FIXTURE_EXPECTED))
        # The fixture without its wrong includes passes.
        with open(os.path.join(root, "mid/Up.cpp"), "w", encoding="utf-8") as f:
            f.write('#include "Mid.h"\n#include "Deep.h"\n')
        with open(os.path.join(root, "low/Deep.h"), "w", encoding="utf-8") as f:
            f.write('#include "Low.h"\n')
        with open(os.path.join(root, "left/Left.cpp"), "w", encoding="utf-8") as f:
            f.write('#include "Left.h"\n')
        with open(os.path.join(root, "left/Left.h"), "w", encoding="utf-8") as f:
            f.write('#include "Low.h"\n')
        os.remove(os.path.join(root, "mid/sub/Lone.h"))
        rc, checker = check(root, build, os.path.join(root, "layers.txt"), out=Quiet())
        if rc != 0:
            failures.append("the corrected fixture fails: " + "; ".join(checker.problems))
    if failures:
        print("check_layers: SELF-TEST FAILED: the check does not see what it must\n  " +
              "\n  ".join(failures))
        return 1
    if not quiet:
        print("check_layers: self-test passed (an upward include, a sideways one and a cycle "
              "found in the fixture; the corrected fixture passes)")
    return 0


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default=os.path.join(root, "build", "release"),
                        help="a configured build folder (default build/release)")
    parser.add_argument("--layers", default=os.path.join(root, "tools", "layers.txt"))
    parser.add_argument("--self-test", action="store_true", help="run the self-test only")
    parser.add_argument("-v", "--verbose", action="store_true",
                        help="also list the quoted includes found nowhere (system headers)")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if self_test(quiet=True) != 0:
        return 2
    rc, _ = check(root, args.build, args.layers, args.verbose)
    return rc


if __name__ == "__main__":
    sys.exit(main())
