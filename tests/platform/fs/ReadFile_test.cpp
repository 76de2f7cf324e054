/*
 * Compares files on disk with bytes in memory, where a difference in content or length, or a path
 * that cannot be read as a file, has to give false.
 */
#include "platform/fs/ReadFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace t = vantrel::test;
using namespace vantrel;

TEST(ReadFile, AFileHoldsTheBytesOnlyWhenEveryOneIsTheSame) {
    t::ScratchDir dir;
    // Longer than one block of the comparison, so that a difference in a later block counts.
    std::string bytes;
    for (int i = 0; bytes.size() < 200'000; ++i)
        bytes += "<Data Top=\"" + std::to_string(i) + "\"/>\n";
    const std::filesystem::path file = dir / "log.vtl";
    t::writeFile(file, bytes);
    std::string read;
    ASSERT_TRUE(files::readWholeFile(file, read));
    EXPECT_EQ(read, bytes);

    EXPECT_TRUE(files::fileHolds(file, bytes));
    // The length stays the same and one bit changes. 65,535 and 65,536 lie on either side of a 64
    // KiB boundary, and the last place is the file's final byte.
    for (size_t at :
         {size_t(0), size_t(65'535), size_t(65'536), size_t(150'001), bytes.size() - 1}) {
        std::string other = bytes;
        other[at] ^= 1;
        EXPECT_FALSE(files::fileHolds(file, other)) << at;
    }
    EXPECT_FALSE(files::fileHolds(file, std::string_view(bytes).substr(0, 65'536)));
    EXPECT_FALSE(files::fileHolds(file, bytes + "x"));
    EXPECT_FALSE(files::fileHolds(dir / "missing.vtl", bytes));
    // There are no bytes to differ here, yet a folder must not pass for an empty file.
    EXPECT_FALSE(files::fileHolds(dir.path(), ""));
    t::writeFile(dir / "empty.vtl", "");
    EXPECT_TRUE(files::fileHolds(dir / "empty.vtl", ""));
    EXPECT_FALSE(files::fileHolds(dir / "empty.vtl", "x"));
}
