#!/usr/bin/env python3
"""Checks that each library, and each folder of tests, includes only the folders that its CMake
dependencies allow.

Every library exports the source root, so the compiler accepts an include of any folder; this
check keeps the layers. The layers are read from where the build declares them: the
vantrel_library calls of the root CMakeLists.txt (folders and dependencies of each library), the
vantrel_test_folder calls of tests/CMakeLists.txt, the target_link_libraries calls of
app/CMakeLists.txt and guide/tool/CMakeLists.txt, and the chain of name prefixes in
bench/CMakeLists.txt that picks the library each benchmark links. A library may include its own
folders and those of the libraries it depends on, directly or through them. A folder of tests
may include what its libraries may, tests/support, and the test helpers of other test folders
whose libraries it may include. A program of app/, guide/tool/ or bench/ may include what the
libraries it links may, and its own folder; a header of its own folder is held to what every
program that includes it may include.

    check_layers.py [SOURCE_ROOT]      exit status 1 and one line per wrong include
"""
import os
import re
import sys

CALL = r"\b{}\s*\(([^)]*)\)"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# The folders whose CMakeLists.txt builds programs from the libraries (add_executable and
# target_link_libraries); bench/ picks its library by name instead.
PROGRAM_FOLDERS = ("app", "guide/tool")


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


BRANCH = re.compile(r'\b(elseif|if|else)\s*\(([^)]*)\)\s*set\s*\(\s*lib\b([^)]*)\)')
MATCHES = re.compile(r'name\s+(?:MATCHES\s+"([^"]*)"|STREQUAL\s+"([^"]*)")')


def bench_rules(path):
    """The if/elseif/else chain of bench/CMakeLists.txt that sets `lib` by the program's name:
    a list of (pattern, library targets), the else branch with the pattern None."""
    try:
        with open(path, encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
    except FileNotFoundError:
        return []
    rules = []
    for kind, condition, libs in BRANCH.findall(text):
        targets = [a for a in libs.split() if a.startswith("vantrel_")]
        if kind == "else":
            rules.append((None, targets))
            continue
        m = MATCHES.search(condition)
        if m:
            rules.append((m.group(1) if m.group(1) else "^" + re.escape(m.group(2)) + "$",
                          targets))
    return rules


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
        self.program_sources = {}  # program -> its sources, from the root
        self.program_links = {}  # program -> library targets it links
        for folder in PROGRAM_FOLDERS:
            cmake = os.path.join(root, folder, "CMakeLists.txt")
            for args in calls(cmake, "add_executable"):
                self.program_sources[args[0]] = [os.path.join(folder, a) for a in args[1:]
                                                 if a.endswith(".cpp")]
            for args in calls(cmake, "target_link_libraries"):
                deps = [a for a in args[1:] if a.startswith("vantrel_")]
                self.program_links.setdefault(args[0], []).extend(deps)
        self.bench_rules = bench_rules(os.path.join(root, "bench", "CMakeLists.txt"))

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

    def bench_links(self, name):
        for pattern, targets in self.bench_rules:
            if pattern is None or re.search(pattern, name):
                return targets
        return None

    def programs(self):
        """Each program file of app/ and bench/, with the library targets it links."""
        out = []
        for program, sources in self.program_sources.items():
            for source in sources:
                out.append((source, self.program_links.get(program, [])))
        bench = os.path.join(self.root, "bench")
        if self.bench_rules and os.path.isdir(bench):
            for entry in sorted(os.listdir(bench)):
                if entry.endswith(".cpp"):
                    targets = self.bench_links(entry[:-len(".cpp")])
                    if targets is not None:
                        out.append((os.path.join("bench", entry), targets))
        return out

    def check_program(self, path, targets):
        """The includes of one program and of the headers of its own folder it includes."""
        allowed = self.closure(targets)
        folder = os.path.dirname(path)
        who = f"{path} (linking {', '.join(targets) or 'nothing'})"
        problems, todo, seen = [], [path], set()
        while todo:
            rel = todo.pop()
            if rel in seen:
                continue
            seen.add(rel)
            with open(os.path.join(self.root, rel), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                target = self.resolve(folder, m.group(1), [""])
                if target == folder:
                    own = os.path.normpath(os.path.join(folder, m.group(1)))
                    if os.path.isfile(os.path.join(self.root, own)):
                        todo.append(own)
                    continue
                if target is None or self.owner.get(target) in allowed:
                    continue
                problems.append(self.finding(rel, text, m, target, who))
        return problems

    def finding(self, path, text, include, target, who):
        line = text.count("\n", 0, include.start()) + 1
        owner = self.owner.get(target, "no library")
        return (f"{path}:{line}: includes \"{include.group(1)}\" of {target}/ ({owner}), "
                f"which {who} does not depend on")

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
                problems.append(self.finding(f"{folder}/{entry}", text, m, target, who))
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
        for path, targets in self.programs():
            problems += self.check_program(path, targets)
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
    print(f"check_layers: {len(layers.libraries)} libraries, {len(layers.test_folders)} test "
          f"folders and {len(layers.programs())} programs include only what their dependencies "
          "allow")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
