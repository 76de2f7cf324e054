/*
 * Saves files by way of a temporary beside the target and checks what is left on disk afterwards:
 * content, links, permissions, owner and stray temporaries. The tests that touch the disk each
 * work in a scratch folder of their own, so none depends on another's files. A save that must
 * succeed is asserted with its error text, because the checks after it read what it wrote. Who
 * runs the tests matters: the ownership test picks its ids by the effective user, and the
 * sticky-folder test runs only as root.
 */
#include "platform/fs/AtomicFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace t = vantrel::test;
using namespace vantrel;

namespace {

// The stream is a temporary object, so it is flushed and closed before the caller's next line
// looks at the file.
void put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Counts every name in the folder that contains ".tmp-", whichever file it belongs to. The target
// need not exist, but its folder must, or the iterator throws.
int temporariesBeside(const fs::path& target) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(target.parent_path()))
        n += e.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
}

} // namespace

TEST(AtomicFile, SaveThroughLinkWritesTheLinkedFileAndKeepsItsPermissions) {
    t::ScratchDir dir;
    fs::create_directory(dir / "real");
    put(dir / "real" / "log.vtl", "old");
    fs::permissions(dir / "real" / "log.vtl", fs::perms(0640));
    // A relative link is resolved from the folder that holds it, not from the working directory.
    // The second link holds a full path, so the chain mixes both kinds.
    fs::create_symlink("real/log.vtl", dir / "link.vtl");    // relative
    fs::create_symlink(dir / "link.vtl", dir / "link2.vtl"); // a link to the link

    std::string error;
    ASSERT_TRUE(files::writeFile(dir / "link2.vtl", "new", error)) << error;
    // A rename onto the path as given would have put a plain file in the link's place.
    EXPECT_TRUE(fs::is_symlink(dir / "link.vtl"));
    EXPECT_TRUE(fs::is_symlink(dir / "link2.vtl"));
    EXPECT_EQ(t::readFile(dir / "real" / "log.vtl"), "new");
    EXPECT_EQ(fs::status(dir / "real" / "log.vtl").permissions(), fs::perms(0640));
    // The links and the real file are in different folders, and a temporary could be left in
    // either.
    EXPECT_EQ(temporariesBeside(dir / "real" / "log.vtl"), 0);
    EXPECT_EQ(temporariesBeside(dir / "link.vtl"), 0);

    // A dangling link gets its file made where it points.
    fs::create_symlink("real/fresh.vtl", dir / "dangling.vtl");
    ASSERT_TRUE(files::writeFile(dir / "dangling.vtl", "made", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.vtl"));
    EXPECT_EQ(t::readFile(dir / "real" / "fresh.vtl"), "made");
}

TEST(AtomicFile, MoveOverFollowsLinksAndTakesTheTargetsPermissions) {
    t::ScratchDir dir;
    put(dir / "doc.vtl", "old");
    fs::permissions(dir / "doc.vtl", fs::perms(0600));
    fs::create_symlink("doc.vtl", dir / "link.vtl");
    // The name is built from the file the link leads to: it has to match "doc.vtl", not
    // "link.vtl". Being in the same folder as that file lets the move be a plain rename.
    fs::path temporary = files::temporaryNameFor(dir / "link.vtl");
    EXPECT_EQ(temporary.parent_path(), dir.path());
    EXPECT_TRUE(files::isTemporaryNameOf(temporary.filename().string(), "doc.vtl"));
    // This file gets its mode from the umask, so finding 0600 after the move shows that the old
    // document's mode was carried over.
    put(temporary, "new");
    std::string error;
    ASSERT_TRUE(files::moveOver(temporary, dir / "link.vtl", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.vtl"));
    EXPECT_EQ(t::readFile(dir / "doc.vtl"), "new");
    EXPECT_EQ(fs::status(dir / "doc.vtl").permissions(), fs::perms(0600));
    EXPECT_FALSE(fs::exists(temporary));
}

TEST(AtomicFile, TemporaryNamesAreRecognisedExactly) {
    // The rule is the full document name, then ".tmp-", then exactly six letters or digits.
    // "Ab3xYz" passes, while five characters, seven, or a dot among the six fail. A longer name in
    // front or another case of "tmp" fails too.
    struct Case {
        const char* name;
        bool temporary;
    } cases[] = {
        {"a.vtl.tmp-Ab3xYz", true},   {"a.vtl.tmp-Ab3xY", false},  {"a.vtl.tmp-Ab3xYz1", false},
        {"a.vtl.tmp-Ab3x.z", false},  {"b.vtl.tmp-Ab3xYz", false}, {"a.vtl", false},
        {"xa.vtl.tmp-Ab3xYz", false}, {"a.vtl.TMP-Ab3xYz", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(files::isTemporaryNameOf(c.name, "a.vtl"), c.temporary) << c.name;
}

TEST(AtomicFile, StaleTemporariesGoButLockedOnesAndOthersStay) {
    t::ScratchDir dir;
    put(dir / "a.vtl", "doc");
    put(dir / "a.vtl.tmp-AAAAAA", "stale");
    put(dir / "a.vtl.tmp-BBBBBB", "being written");
    put(dir / "a.vtl.tmp-notours", "other"); // not the pattern
    put(dir / "b.vtl.tmp-CCCCCC", "another file's");
    fs::create_directory(dir / "a.vtl.tmp-DDDDDD"); // not a plain file
    // The link's name fits the pattern and it leads to a plain file, so a check that followed
    // links would take it for a stale temporary.
    fs::create_symlink("b.vtl.tmp-CCCCCC", dir / "a.vtl.tmp-EEEEEE");

    // A flock lock belongs to the open file, not to the process, so this descriptor blocks a
    // second open of the same file even from within this test. It has to stay open until the save
    // is done.
    int held = ::open((dir / "a.vtl.tmp-BBBBBB").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0); // a save that is still running

    std::string error;
    // The save itself clears the stale temporaries. It removes AAAAAA and leaves BBBBBB, which is
    // why the direct call at the end counts 1.
    ASSERT_TRUE(files::writeFile(dir / "a.vtl", "saved", error)) << error;
    ::close(held);
    EXPECT_EQ(t::readFile(dir / "a.vtl"), "saved");
    EXPECT_FALSE(fs::exists(dir / "a.vtl.tmp-AAAAAA"));
    EXPECT_TRUE(fs::exists(dir / "a.vtl.tmp-BBBBBB"));
    EXPECT_TRUE(fs::exists(dir / "a.vtl.tmp-notours"));
    EXPECT_TRUE(fs::exists(dir / "b.vtl.tmp-CCCCCC"));
    EXPECT_TRUE(fs::is_directory(dir / "a.vtl.tmp-DDDDDD"));
    EXPECT_TRUE(fs::is_symlink(dir / "a.vtl.tmp-EEEEEE"));
    // Its lock released, the next save takes it for stale.
    EXPECT_EQ(files::removeStaleTemporaries(dir / "a.vtl"), 1);
}

TEST(AtomicFile, FailuresLeaveTheTargetAndNoTemporary) {
    t::ScratchDir dir;
    std::string error;
    // The folder is missing, so there is nowhere to put even the temporary. The message still has
    // to name the file.
    EXPECT_FALSE(files::writeFile(dir / "no" / "such" / "x.vtl", "x", error));
    EXPECT_NE(error.find("x.vtl"), std::string::npos) << error;

    // A folder in the target's place: the rename fails, the temporary goes.
    fs::create_directory(dir / "folder.vtl");
    // Emptied so that the text checked below can only come from the second failure.
    error.clear();
    EXPECT_FALSE(files::writeFile(dir / "folder.vtl", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir / "folder.vtl"));
    EXPECT_EQ(temporariesBeside(dir / "folder.vtl"), 0);

    // Not committed: nothing changes.
    put(dir / "kept.vtl", "kept");
    {
        // The block ends the object's life without a commit, so its destructor has dropped the
        // temporary before the folder is looked at.
        files::AtomicFile file(dir / "kept.vtl");
        ASSERT_TRUE(file.open(error));
        file.write("lost");
    }
    EXPECT_EQ(t::readFile(dir / "kept.vtl"), "kept");
    EXPECT_EQ(temporariesBeside(dir / "kept.vtl"), 0);
}

TEST(AtomicFile, NewFilesTakeTheUmask) {
    t::ScratchDir dir;
    // A new file starts from 0666, and 027 takes away group write and everything for others: 0666
    // & ~027 = 0640. The umask belongs to the whole process, so the result is kept in ok and
    // asserted only after the old mask is back.
    mode_t old = ::umask(027);
    std::string error;
    bool ok = files::writeFile(dir / "new.vtl", "x", error);
    ::umask(old);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(fs::status(dir / "new.vtl").permissions(), fs::perms(0640));
}

TEST(AtomicFile, OwnerAndGroupAreKeptWhereAllowed) {
    t::ScratchDir dir;
    put(dir / "theirs.vtl", "x");
    // Someone else's file: only a privileged save may give the new file that owner; the group
    // is one of the user's own, which any save keeps.
    const uid_t other = ::geteuid() == 0 ? 4321 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 4321 : ::getegid();
    // An ordinary user may give a file to himself and his own group, so the same call works for
    // both kinds of user. Root can use 4321 without such an account existing.
    ASSERT_EQ(::chown((dir / "theirs.vtl").c_str(), other, group), 0);
    std::string error;
    ASSERT_TRUE(files::writeFile(dir / "theirs.vtl", "y", error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat((dir / "theirs.vtl").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, other);
    EXPECT_EQ(st.st_gid, group);
}

// In a shared sticky folder a link that someone else planted is not followed: the file it names
// stays as it was, whichever way the save goes (atomic write, move over). A link of the user's
// own, or of the folder's owner, is followed as anywhere else.
TEST(AtomicFile, ALinkPlantedByAnotherUserInAStickyFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    t::ScratchDir dir;
    fs::create_directory(dir / "private");
    put(dir / "private" / "secret.vtl", "private");
    fs::create_directory(dir / "shared");
    // Set with chmod because the mode given at creation is cut down by the umask. 01777 is the
    // sticky bit plus full access for everyone.
    ASSERT_EQ(::chmod((dir / "shared").c_str(), 01777), 0);
    const uid_t stranger = 4321;
    ASSERT_EQ(::chown((dir / "shared").c_str(), 0, 0), 0);
    const fs::path link = dir / "shared" / "log.vtl";
    fs::create_symlink(dir / "private" / "secret.vtl", link);
    // lchown changes the link itself. chown would follow it and give the private file away
    // instead.
    ASSERT_EQ(::lchown(link.c_str(), stranger, stranger), 0);

    EXPECT_NE(files::linkRefusal(link).find("another user"), std::string::npos);
    EXPECT_FALSE(files::replaceRefusal(link).empty());
    std::string error;
    EXPECT_FALSE(files::writeFile(link, "replaced", error));
    EXPECT_NE(error.find("not followed"), std::string::npos) << error;
    // moveOver gets a finished file of its own, so this refusal does not depend on the one from
    // writeFile.
    put(dir / "shared" / "made.tmp", "moved");
    error.clear();
    EXPECT_FALSE(files::moveOver(dir / "shared" / "made.tmp", link, error));
    EXPECT_NE(error.find("not followed"), std::string::npos) << error;
    EXPECT_EQ(t::readFile(dir / "private" / "secret.vtl"), "private");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(temporariesBeside(dir / "private" / "secret.vtl"), 0);

    // A link to it from the sticky folder of its own owner, or outside a sticky folder, counts.
    ASSERT_EQ(::chown((dir / "shared").c_str(), stranger, stranger), 0);
    EXPECT_TRUE(files::linkRefusal(link).empty());
    // One condition is lifted at a time. The link's owner owned the folder just now; here root
    // owns it again but the sticky bit is gone; last, the bit is back and the link is the user's
    // own.
    ASSERT_EQ(::chown((dir / "shared").c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod((dir / "shared").c_str(), 0777), 0);
    EXPECT_TRUE(files::linkRefusal(link).empty());
    ASSERT_EQ(::chmod((dir / "shared").c_str(), 01777), 0);
    ASSERT_EQ(::lchown(link.c_str(), ::geteuid(), ::getegid()), 0);
    ASSERT_TRUE(files::writeFile(link, "mine", error)) << error;
    EXPECT_EQ(t::readFile(dir / "private" / "secret.vtl"), "mine");
}

TEST(AtomicFile, AFileWithoutWritePermissionIsReadOnlyEvenToRoot) {
    t::ScratchDir dir;
    put(dir / "kept.vtl", "kept");
    EXPECT_TRUE(files::replaceRefusal(dir / "kept.vtl").empty());
    // A file that does not exist yet is no reason to refuse.
    EXPECT_TRUE(files::replaceRefusal(dir / "new.vtl").empty());
    ::chmod((dir / "kept.vtl").c_str(), 0444);
    // The system lets root write to a 0444 file, so the answer has to come from the mode bits.
    EXPECT_NE(files::replaceRefusal(dir / "kept.vtl").find("read-only"), std::string::npos);
    fs::create_symlink("kept.vtl", dir / "link.vtl");
    // The mode that counts is that of the file behind the link.
    EXPECT_NE(files::replaceRefusal(dir / "link.vtl").find("read-only"), std::string::npos);
}

TEST(AtomicFile, PrivateFilesAreTheUsersAloneWhateverTheyReplace) {
    t::ScratchDir dir;
    put(dir / "Log.txt", "old");
    ::chmod((dir / "Log.txt").c_str(), 0644);
    std::string error;
    ASSERT_TRUE(files::writePrivateFile(dir / "Log.txt", "new", error)) << error;
    // There is no old file here, so 0600 must come from the call itself and not from the umask.
    ASSERT_TRUE(files::writePrivateFile(dir / "bugrep.txt", "new", error)) << error;
    EXPECT_EQ(fs::status(dir / "Log.txt").permissions(), fs::perms(0600));
    EXPECT_EQ(fs::status(dir / "bugrep.txt").permissions(), fs::perms(0600));
    EXPECT_EQ(t::readFile(dir / "Log.txt"), "new");
}
