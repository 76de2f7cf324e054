#!/usr/bin/env python3
"""Checks that each library, and each folder of tests, includes only the folders that its CMake
dependencies allow.

Every library exports the source root, so the compiler accepts an include of any folder; this
check keeps the layers. The layers are read from where the build declares them: the
vantrel_library calls of the root CMakeLists.txt (folders and dependencies of each library) and
the vantrel_test_folder calls of tests/CMakeLists.txt. A library may include its own folders and
those of the libraries it depends on, directly or through them. A folder of tests may include
what its libraries may, tests/support, and the test helpers of other test folders whose libraries
it may include.

    check_layers.py [SOURCE_ROOT]      exit status 1 and one line per wrong include
"""
import os
import re
import sys

CALL = r"\b{}\s*\(([^)]*)\)"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def calls(path, function):
    """The argument lists of the calls of a CMake function, comments removed."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except FileNotFoundError:
        return []
    text = re.sub(r"#[^\n]*", "", text)
    return [args.split() for args in re.findall(CALL.format(function), text)]


def keyword_lists(args, keywords):
    out = {k: [] for k in keywords}
    current = None
    for a in args:
        if a in keywords:
            current = a
        elif current:
            out[current].append(a)
    return out


class Layers:
    def __init__(self, root):
        self.root = root
        self.libraries = {}  # target -> {"dirs": [...], "deps": [...]}
        for args in calls(os.path.join(root, "CMakeLists.txt"), "vantrel_library"):
            lists = keyword_lists(args[1:], ("DIRS", "DEPS"))
            self.libraries["vantrel_" + args[0]] = {
                "dirs": lists["DIRS"],
                "deps": [d for d in lists["DEPS"] if d.startswith("vantrel_")],
            }
        self.owner = {}  # folder -> library target
        for target, lib in self.libraries.items():
            for d in lib["dirs"]:
                self.owner[d] = target
        self.test_folders = {}  # folder under tests/ -> library targets it links
        for args in calls(os.path.join(root, "tests", "CMakeLists.txt"), "vantrel_test_folder"):
            deps = keyword_lists(args[1:], ("DEPS",))["DEPS"]
            self.test_folders[args[0]] = [d for d in deps if d.startswith("vantrel_")]

    def closure(self, targets):
        seen, todo = set(), list(targets)
        while todo:
            t = todo.pop()
            if t in seen or t not in self.libraries:
                continue
            seen.add(t)
            todo.extend(self.libraries[t]["deps"])
        return seen

    def resolve(self, including_dir, name, bases):
        """The folder (relative to the root) of the file an include names, or None when the tree
        has no such file (a system or generated header)."""
        for base in [including_dir] + bases:
            path = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(os.path.join(self.root, path)):
                return os.path.dirname(path).replace(os.sep, "/")
        return None

    def check_files(self, folder, allowed_folder, bases, who):
        problems = []
        full = os.path.join(self.root, folder)
        if not os.path.isdir(full):
            return problems
        for entry in sorted(os.listdir(full)):
            if not entry.endswith((".cpp", ".h")):
                continue
            path = os.path.join(full, entry)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                target = self.resolve(folder, m.group(1), bases)
                if target is None or allowed_folder(target):
                    continue
                line = text.count("\n", 0, m.start()) + 1
                owner = self.owner.get(target, "no library")
                problems.append(f"{folder}/{entry}:{line}: includes \"{m.group(1)}\" of "
                                f"{target}/ ({owner}), which {who} does not depend on")
        return problems

    def check(self):
        problems = []
        for target, lib in self.libraries.items():
            allowed = self.closure([target])

            def ok(folder, allowed=allowed):
                return self.owner.get(folder) in allowed

            for d in lib["dirs"]:
                problems += self.check_files(d, ok, [""], target)
        for folder, deps in self.test_folders.items():
            allowed = self.closure(deps)

            def ok(target, allowed=allowed):
                if self.owner.get(target) in allowed or target == "tests/support":
                    return True
                if target.startswith("tests/"):
                    other = self.test_folders.get(target[len("tests/"):])
                    return other is not None and self.closure(other) <= allowed
                return False

            problems += self.check_files("tests/" + folder, ok, ["", "tests"],
                                         "tests/" + folder)
        return problems


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    layers = Layers(root)
    if not layers.libraries:
        print(f"check_layers: no vantrel_library calls in {root}/CMakeLists.txt")
        return 2
    problems = layers.check()
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} include(s) cross a layer the build does not declare")
        return 1
    print(f"check_layers: {len(layers.libraries)} libraries and {len(layers.test_folders)} "
          "test folders include only what their dependencies allow")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
