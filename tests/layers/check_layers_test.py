#!/usr/bin/env python3
"""The layering check (cmake/check_layers.py) finds includes that cross an undeclared layer, in
a small planted tree and in a copy of the real one, and lets the declared ones pass."""
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(ROOT, "cmake"))
import check_layers  # noqa: E402


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


PLANTED_CMAKE = """
vantrel_library(low DIRS low DEPS Qt6::Core)
# vantrel_library(commented DIRS high DEPS vantrel_top)
vantrel_library(high DIRS high high/sub
    DEPS vantrel_low pugixml::pugixml)
vantrel_library(top DIRS top DEPS vantrel_high)
vantrel_library(side DIRS side DEPS)
"""
PLANTED_TESTS_CMAKE = """
vantrel_test_folder(low DEPS vantrel_low)
vantrel_test_folder(high QT DEPS vantrel_high)
"""
PLANTED_APP_CMAKE = """
add_executable(prog main.cpp)
target_link_libraries(prog PRIVATE vantrel_high Qt6::Widgets)
"""
PLANTED_TOOL_CMAKE = """
add_executable(make_low make_low.cpp)
target_link_libraries(make_low PRIVATE vantrel_low)
"""
PLANTED_BENCH_CMAKE = """
foreach(src IN LISTS bench_sources)
    if(name MATCHES "^low_")
        set(lib vantrel_low) # the low layer alone
    elseif(name STREQUAL "side")
        set(lib vantrel_side pugixml::pugixml)
    else()
        set(lib vantrel_top)
    endif()
endforeach()
"""
BASE = {
    "low/Low.h": "#pragma once\n#include <string>\n",
    "low/LowSame.h": "#pragma once\n",
    "low/Low.cpp": '#include "low/Low.h"\n#include "LowSame.h"\n#include "ui_generated.h"\n',
    "high/High.h": '#pragma once\n#include "low/Low.h"\n',
    "high/sub/Sub.cpp": '#include "high/High.h"\n#include "low/Low.h"\n',
    "top/Top.cpp": '#include "high/sub/Sub.cpp"\n#include "low/Low.h"\n',  # through high
    "side/Side.h": "#pragma once\n",
    "tests/support/TestSupport.h": "#pragma once\n",
    "tests/low/LowHelper.h": '#pragma once\n#include "support/TestSupport.h"\n',
    "tests/low/Low_test.cpp": '#include "LowHelper.h"\n#include "low/Low.h"\n',
    "tests/high/HighHelper.h": "#pragma once\n",
    "tests/high/High_test.cpp": '#include "low/LowHelper.h"\n#include "high/High.h"\n',
    "app/main.cpp": '#include "high/High.h"\n#include "low/Low.h"\n',
    "bench/Helper.h": '#pragma once\n#include "low/Low.h"\n',
    "bench/low_bench.cpp": '#include "Helper.h"\n#include "low/Low.h"\n',
    "bench/top_bench.cpp": '#include "Helper.h"\n#include "top/Top.cpp"\n',
    "bench/side.cpp": '#include "side/Side.h"\n',
    "guide/tool/make_low.cpp": '#include "low/Low.h"\n',
}


class PlantedTree(unittest.TestCase):
    def check(self, planted):
        with tempfile.TemporaryDirectory() as root:
            write(root, "CMakeLists.txt", PLANTED_CMAKE)
            write(root, "tests/CMakeLists.txt", PLANTED_TESTS_CMAKE)
            write(root, "app/CMakeLists.txt", PLANTED_APP_CMAKE)
            write(root, "bench/CMakeLists.txt", PLANTED_BENCH_CMAKE)
            write(root, "guide/tool/CMakeLists.txt", PLANTED_TOOL_CMAKE)
            for path, text in {**BASE, **planted}.items():
                write(root, path, text)
            layers = check_layers.Layers(root)
            return layers.check()

    def test_declared_layers_pass(self):
        self.assertEqual(self.check({}), [])

    def test_wrong_includes_are_found(self):
        cases = [
            # (file, its text, the line and the folder of the finding)
            ("low/Up.cpp", '#include "low/Low.h"\n#include "high/High.h"\n', 2, "high/"),
            ("low/Deep.h", '#  include "high/sub/Sub.cpp"\n', 1, "high/sub/"),
            ("high/Side.cpp", '#include "side/Side.h"\n', 1, "side/"),
            ("high/sub/Top.cpp", '#include "top/Top.cpp"\n', 1, "top/"),
            ("low/Test.cpp", '#include "tests/support/TestSupport.h"\n', 1, "tests/support/"),
            ("tests/low/Up_test.cpp", '#include <gtest.h>\n#include "high/High.h"\n', 2, "high/"),
            ("tests/low/Other_test.cpp", '#include "high/HighHelper.h"\n', 1, "tests/high/"),
            ("app/main.cpp", '#include "high/High.h"\n#include "top/Top.cpp"\n', 2, "top/"),
            ("bench/low_bench.cpp", '#include "high/High.h"\n', 1, "high/"),
            ("bench/side.cpp", '#include "low/Low.h"\n', 1, "low/"),
            # held to the lowest program that includes it, the low benchmark
            ("bench/Helper.h", '#pragma once\n#include "high/High.h"\n', 2, "high/"),
            ("bench/top_bench.cpp", '#include "tests/support/TestSupport.h"\n', 1,
             "tests/support/"),
            ("guide/tool/make_low.cpp", '#include "high/High.h"\n', 1, "high/"),
        ]
        for path, text, line, folder in cases:
            with self.subTest(path=path):
                problems = self.check({path: text})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{path}:{line}: "), problems[0])
                self.assertIn(f" of {folder} ", problems[0])

    def test_the_command_fails_on_a_wrong_include(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, "CMakeLists.txt", PLANTED_CMAKE)
            for path, text in BASE.items():
                write(root, path, text)
            self.assertEqual(check_layers.main(["", root]), 0)
            write(root, "low/Up.cpp", '#include "top/Top.cpp"\n')
            self.assertEqual(check_layers.main(["", root]), 1)


class RealTreeCopy(unittest.TestCase):
    """The real CMake files and sources, with one include planted in the lowest layers."""

    def test_a_planted_include_in_a_copy_of_the_tree_is_found(self):
        layers = check_layers.Layers(ROOT)
        with tempfile.TemporaryDirectory() as root:
            folders = [d for lib in layers.libraries.values() for d in lib["dirs"]]
            folders += ["tests/" + t for t in layers.test_folders] + ["tests/support"]
            folders += ["app", "bench", "guide/tool"]
            for d in folders:
                src = os.path.join(ROOT, d)
                if not os.path.isdir(src):
                    continue
                for entry in os.listdir(src):
                    if entry.endswith((".cpp", ".h")):
                        os.makedirs(os.path.join(root, d), exist_ok=True)
                        shutil.copy(os.path.join(src, entry), os.path.join(root, d, entry))
            shutil.copy(os.path.join(ROOT, "CMakeLists.txt"), root)
            for d in ("tests", "app", "bench", "guide/tool"):
                shutil.copy(os.path.join(ROOT, d, "CMakeLists.txt"), os.path.join(root, d))
            self.assertEqual(check_layers.Layers(root).check(), [])
            programs = [path for path, _ in check_layers.Layers(root).programs()]
            self.assertIn("bench/pdf_writer_bench.cpp", programs)
            self.assertIn("guide/tool/guide_shots.cpp", programs)
            # The PDF writer needs no Qt and no program state: core/ is above it.
            core = sorted(f for f in os.listdir(os.path.join(root, "core")) if f.endswith(".h"))[0]
            write(root, "pdf/Planted.cpp", f'#include "pdf/PdfWriter.h"\n#include "core/{core}"\n')
            problems = check_layers.Layers(root).check()
            self.assertEqual(len(problems), 1, problems)
            self.assertTrue(problems[0].startswith("pdf/Planted.cpp:2: "), problems[0])
            self.assertIn("vantrel_core", problems[0])
            # A benchmark of the PDF writer links the writer alone.
            os.remove(os.path.join(root, "pdf", "Planted.cpp"))
            write(root, "bench/pdf_planted_bench.cpp", f'#include "core/{core}"\n')
            problems = check_layers.Layers(root).check()
            self.assertEqual(len(problems), 1, problems)
            self.assertTrue(problems[0].startswith("bench/pdf_planted_bench.cpp:1: "), problems[0])


if __name__ == "__main__":
    unittest.main()
