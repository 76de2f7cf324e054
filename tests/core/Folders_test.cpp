#include "core/Folders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

using namespace vantrel;
namespace fs = std::filesystem;

TEST(Folders, ProgramFolderIsSeededOnceFromTheShippedData) {
    test::ScratchDir dir;
    fs::create_directories(dir / "shipped/resources");
    fs::create_directories(dir / "shipped/templates");
    test::writeFile(dir / "shipped/resources/settings.xml", "<settings/>");
    test::writeFile(dir / "shipped/templates/Standard.tpl", "<template/>");
    test::writeFile(dir / "shipped/resources/dictionary.txt", "sand\r\n");
    setenv("VANTREL_HOME", (dir / "home").c_str(), 1);
    setenv("VANTREL_DATA", (dir / "shipped").c_str(), 1);
    folders::resetForTests();
    EXPECT_EQ(folders::programFolder(), dir / "home");
    EXPECT_EQ(test::readFile(folders::resourcesFolder() / "settings.xml"), "<settings/>");
    EXPECT_TRUE(fs::exists(folders::templatesFolder() / "Standard.tpl"));
    EXPECT_EQ(folders::errorLogFile(), dir / "home/Log.txt");
    EXPECT_EQ(folders::errorCopyFile(), dir / "home/errxml.vtl");
    EXPECT_EQ(folders::dictionaryFile(), dir / "home/dictionary.txt");
    EXPECT_EQ(test::readFile(folders::dictionaryFile()), "sand\r\n");

    // The user's changes and deletions stay: a folder is seeded only when it is missing.
    test::writeFile(folders::resourcesFolder() / "settings.xml", "<settings><mru/></settings>");
    fs::remove(folders::templatesFolder() / "Standard.tpl");
    test::writeFile(folders::dictionaryFile(), "sand\r\nsilt\r\n");
    folders::resetForTests();
    folders::programFolder();
    EXPECT_EQ(test::readFile(folders::resourcesFolder() / "settings.xml"),
              "<settings><mru/></settings>");
    EXPECT_FALSE(fs::exists(folders::templatesFolder() / "Standard.tpl"));
    EXPECT_FALSE(fs::exists(dir / "home/resources.seeding"));
    EXPECT_EQ(test::readFile(folders::dictionaryFile()), "sand\r\nsilt\r\n");
    // A list seeded from a shorter shipped list than today's is brought up to it, keeping the
    // words the user added; one that is not shorter is the user's own.
    test::writeFile(dir / "shipped/resources/dictionary.txt", "a\r\nsand\r\nsilt\r\nclay\r\n");
    test::writeFile(folders::dictionaryFile(), "sand\r\nsilt\nbr\xfc"
                                               "chig\r\n");
    folders::resetForTests();
    folders::programFolder();
    EXPECT_EQ(test::readFile(folders::dictionaryFile()), "a\r\nsand\r\nsilt\r\nclay\r\nbr\xc3\xbc"
                                                         "chig\r\n");
    test::writeFile(folders::dictionaryFile(), "w\r\nx\r\ny\r\nz\r\n");
    folders::resetForTests();
    folders::programFolder();
    EXPECT_EQ(test::readFile(folders::dictionaryFile()), "w\r\nx\r\ny\r\nz\r\n");
    test::writeFile(dir / "shipped/resources/dictionary.txt", "sand\r\n");
    // A program folder seeded before the word list was shipped gets it on its next start.
    fs::remove(folders::dictionaryFile());
    folders::resetForTests();
    folders::programFolder();
    EXPECT_EQ(test::readFile(folders::dictionaryFile()), "sand\r\n");

    unsetenv("VANTREL_HOME");
    unsetenv("VANTREL_DATA");
    folders::resetForTests();
}

// The guide is the program's, not the user's: each start brings the shipped one, and leaves the
// copy alone when it is the same or when none is shipped.
TEST(Folders, TheGuideFollowsTheShippedOne) {
    test::ScratchDir dir;
    setenv("VANTREL_HOME", (dir / "home").c_str(), 1);
    setenv("VANTREL_DATA", (dir / "shipped").c_str(), 1);
    auto start = [] {
        folders::resetForTests();
        folders::programFolder();
    };
    fs::create_directories(dir / "shipped");
    test::writeFile(dir / "shipped/guide.pdf", "guide one");
    start();
    EXPECT_EQ(folders::guideFile(), dir / "home/guide.pdf");
    EXPECT_EQ(test::readFile(folders::guideFile()), "guide one");

    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(folders::guideFile(), old);
    start();
    EXPECT_EQ(fs::last_write_time(folders::guideFile()), old); // the same: not copied again

    test::writeFile(dir / "shipped/guide.pdf", "guide two"); // same length, other bytes
    start();
    EXPECT_EQ(test::readFile(folders::guideFile()), "guide two");
    EXPECT_FALSE(fs::exists(dir / "home/guide.pdf.seeding"));

    fs::remove(dir / "shipped/guide.pdf");
    start();
    EXPECT_EQ(test::readFile(folders::guideFile()), "guide two");

    unsetenv("VANTREL_HOME");
    unsetenv("VANTREL_DATA");
    folders::resetForTests();
}

namespace {

// A start with VANTREL_HOME and VANTREL_DATA in the scratch folder, undone when it goes.
struct StartIn {
    explicit StartIn(const fs::path& dir) {
        setenv("VANTREL_HOME", (dir / "home").c_str(), 1);
        setenv("VANTREL_DATA", (dir / "shipped").c_str(), 1);
    }
    ~StartIn() {
        unsetenv("VANTREL_HOME");
        unsetenv("VANTREL_DATA");
        folders::resetForTests();
        folders::takeStartNotes();
    }
    void start() const {
        folders::resetForTests();
        folders::programFolder();
    }
};

void shipStandardFiles(const fs::path& dir, const std::string& guide) {
    fs::create_directories(dir / "shipped/resources");
    test::writeFile(dir / "shipped/resources/materials_std.xml", "<symbols>shipped</symbols>");
    test::writeFile(dir / "shipped/resources/dictionary.txt", "clay\r\nsand\r\nsilt\r\n");
    test::writeFile(dir / "shipped/guide.pdf", guide);
}

} // namespace

// A hand-edited standard symbol file is not lost when the start brings the shipped one: it is
// kept beside it as .bak, and the start notes (which go into the log of the run) say so.
TEST(Folders, AChangedStandardSymbolFileIsKeptBesideItBeforeItIsReplaced) {
    test::ScratchDir dir;
    const StartIn run(dir.path());
    shipStandardFiles(dir.path(), "guide");
    run.start();
    const fs::path own = dir / "home/resources/materials_std.xml";
    const fs::path kept = dir / "home/resources/materials_std.xml.bak";
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(folders::takeStartNotes().empty());

    test::writeFile(own, "<symbols>edited by hand</symbols>");
    run.start();
    EXPECT_EQ(test::readFile(own), "<symbols>shipped</symbols>");
    EXPECT_EQ(test::readFile(kept), "<symbols>edited by hand</symbols>");
    const std::vector<std::string> notes = folders::takeStartNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(own.string()), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find("materials_std.xml.bak"), std::string::npos) << notes[0];

    // The same file again: nothing is kept, nothing said.
    run.start();
    EXPECT_EQ(test::readFile(kept), "<symbols>edited by hand</symbols>");
    EXPECT_TRUE(folders::takeStartNotes().empty());
}

// The program folder may be somewhere a link can be planted (VANTREL_HOME in a shared folder):
// no name the refresh writes follows one, so the file a link names keeps its bytes, and the
// guide is the shipped one, never the file a link names.
TEST(Folders, TheRefreshFollowsNoLinkPlantedAtAnyNameItUses) {
    test::ScratchDir dir;
    const StartIn run(dir.path());
    shipStandardFiles(dir.path(), "the shipped guide");
    run.start();
    test::writeFile(dir / "home/resources/materials_std.xml", "<symbols>edited</symbols>");
    test::writeFile(dir / "shipped/guide.pdf", "the newer guide");
    const fs::path victim = dir / "victim.txt";
    test::writeFile(victim, "not the guide");
    const fs::path names[] = {dir / "home/guide.pdf.seeding",
                              dir / "home/resources/materials_std.xml.bak"};
    for (const fs::path& name : names)
        fs::create_symlink(victim, name);
    run.start();
    EXPECT_EQ(test::readFile(victim), "not the guide");
    EXPECT_EQ(test::readFile(dir / "home/guide.pdf"), "the newer guide");
    // The kept copy replaced the link that stood at its name.
    EXPECT_FALSE(fs::is_symlink(names[1]));
    EXPECT_EQ(test::readFile(names[1]), "<symbols>edited</symbols>");

    // A link standing at the guide's own name is replaced by the guide, not written through.
    fs::remove(dir / "home/guide.pdf");
    fs::create_symlink(victim, dir / "home/guide.pdf");
    run.start();
    EXPECT_EQ(test::readFile(victim), "not the guide");
    EXPECT_FALSE(fs::is_symlink(dir / "home/guide.pdf"));
    EXPECT_EQ(test::readFile(dir / "home/guide.pdf"), "the newer guide");
}

// Instances that start at the same moment all refresh the guide: each reader sees one whole
// guide or the other, never an empty or a cut one.
TEST(Folders, RefreshesSideBySideNeverShowACutGuide) {
    test::ScratchDir dir;
    const std::string first(4 << 20, 'a'), second(4 << 20, 'b');
    test::writeFile(dir / "first.pdf", first);
    test::writeFile(dir / "second.pdf", second);
    const fs::path guide = dir / "guide.pdf";
    ASSERT_TRUE(folders::refreshFile(dir / "first.pdf", guide));
    std::atomic<bool> done{false};
    std::atomic<int> cut{0}, reads{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < 4; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < 30; ++i)
                folders::refreshFile(dir / ((i + w) % 2 ? "first.pdf" : "second.pdf"), guide);
        });
    threads.emplace_back([&] {
        while (!done) {
            const std::string seen = test::readFile(guide);
            ++reads;
            if (seen != first && seen != second)
                ++cut;
        }
    });
    for (size_t t = 0; t + 1 < threads.size(); ++t)
        threads[t].join();
    done = true;
    threads.back().join();
    EXPECT_EQ(cut, 0) << "of " << reads << " reads";
    int left = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left += entry.path().filename().string().find("guide.pdf.") == 0;
    EXPECT_EQ(left, 0);
}

// A word list the user made read-only is not brought up to the shipped one (the start says so
// in its notes); root, who could write it, leaves it too.
TEST(Folders, AReadOnlyWordListIsNotRewrittenAtStart) {
    test::ScratchDir dir;
    const StartIn run(dir.path());
    shipStandardFiles(dir.path(), "guide");
    fs::create_directories(dir / "home");
    const fs::path list = dir / "home/dictionary.txt";
    test::writeFile(list, "sand\r\n");
    ::chmod(list.c_str(), 0444);
    run.start();
    EXPECT_EQ(test::readFile(list), "sand\r\n");
    const std::vector<std::string> notes = folders::takeStartNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(list.string() + " is read-only"), std::string::npos) << notes[0];
}

TEST(Folders, AFailedSeedingIsTriedAgainNextTime) {
    test::ScratchDir dir;
    fs::create_directories(dir / "shipped/resources");
    test::writeFile(dir / "shipped/resources/settings.xml", "<settings/>");
    // A special file cannot be copied, so the seeding fails half-way.
    ASSERT_EQ(mkfifo((dir / "shipped/resources/pipe").c_str(), 0600), 0);
    EXPECT_FALSE(folders::seedFolder(dir / "shipped/resources", dir / "home/resources"));
    EXPECT_FALSE(fs::exists(dir / "home/resources"));
    EXPECT_FALSE(fs::exists(dir / "home/resources.seeding"));

    fs::remove(dir / "shipped/resources/pipe");
    EXPECT_TRUE(folders::seedFolder(dir / "shipped/resources", dir / "home/resources"));
    EXPECT_EQ(test::readFile(dir / "home/resources/settings.xml"), "<settings/>");
}

TEST(Folders, TemporaryFolderIsPrivateToTheRun) {
    fs::path folder = folders::tempFolder();
    EXPECT_EQ(folders::tempFolder(), folder);
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(folders::tmpPdf(), folder / "tmp.pdf");
    EXPECT_EQ(folders::tmpAppendPdf().filename(), "tmpappend.pdf");
    EXPECT_EQ(folders::junkPdf().filename(), "junkpdf.pdf");
    EXPECT_EQ(folders::deleteMePdf().filename(), "deleteme.pdf");
    EXPECT_EQ(folders::fenceLogPdf().filename(), "fencelog.pdf");
    EXPECT_EQ(folders::updateConfigFile().filename(), "_vclu.txt");
}

// One lookup serves printing and the image editor: names written on Windows and here, in any
// letter case, beside the document, then in the folders the caller adds, then in the program
// folder; never in the working folder.
TEST(Folders, PicturesAreFoundByWindowsAndLocalNamesInAnyLetterCase) {
    test::ScratchDir dir;
    setenv("VANTREL_HOME", (dir / "home").c_str(), 1);
    folders::resetForTests();
    const fs::path doc = dir / "project", templates = dir / "templates", home = dir / "home";
    for (const fs::path& f : {doc / "photos", templates, home, dir / "cwd" / "photos"})
        fs::create_directories(f);
    for (const fs::path& f : {doc / "photos" / "core1.jpg", doc / "core2.jpg", doc / "Core3.JPG",
                              templates / "firm.bmp", home / "stamp.bmp", home / "core2.jpg",
                              dir / "cwd" / "photos" / "only-here.jpg", dir / "cwd" / "cwd.jpg"})
        test::writeFile(f, "x");
    fs::create_directories(doc / "folder.jpg");
    const fs::path started = fs::current_path();
    fs::current_path(dir / "cwd");
    const struct {
        std::string name;
        fs::path found; // empty: not found
    } cases[] = {
        {"photos\\core1.jpg", doc / "photos" / "core1.jpg"},
        {"photos/core1.jpg", doc / "photos" / "core1.jpg"},
        {".\\photos\\\\core1.jpg", doc / "photos" / "core1.jpg"},
        {"  Photos\\CORE1.jpg ", doc / "photos" / "core1.jpg"},
        {"core3.jpg", doc / "Core3.JPG"},
        // Absolute names of another machine: by their file name beside the document, before the
        // program folder, which has a core2.jpg too.
        {"C:\\Users\\field\\Pictures\\core2.jpg", doc / "core2.jpg"},
        {"c:/users/field/pictures/CORE2.JPG", doc / "core2.jpg"},
        {"\\\\server\\share\\core2.jpg", doc / "core2.jpg"},
        {"D:core3.jpg", doc / "Core3.JPG"},
        {(dir / "elsewhere" / "core2.jpg").string(), doc / "core2.jpg"},
        {"C:\\Logos\\stamp.bmp", home / "stamp.bmp"},
        {"stamp.bmp", home / "stamp.bmp"},
        {"firm.bmp", templates / "firm.bmp"},
        // An absolute name here that exists is taken as it stands, in any letter case.
        {(home / "stamp.bmp").string(), home / "stamp.bmp"},
        {(dir / "PROJECT" / "PHOTOS" / "Core1.Jpg").string(), doc / "photos" / "core1.jpg"},
        // Never the working folder, a folder, or a name that names no file.
        {"photos\\only-here.jpg", {}},
        {"cwd.jpg", {}},
        {"folder.jpg", {}},
        {"photos\\", {}},
        {"C:\\", {}},
        {"   ", {}},
        {"missing.jpg", {}},
    };
    for (const auto& c : cases) {
        const std::optional<fs::path> found = folders::findPicture(c.name, doc, {templates});
        EXPECT_EQ(found.value_or(fs::path()), c.found) << '"' << c.name << '"';
    }
    // A log never saved has no document folder: the program folder alone.
    EXPECT_EQ(folders::findPicture("C:\\x\\stamp.bmp", {}).value_or(fs::path()),
              home / "stamp.bmp");
    EXPECT_FALSE(folders::findPicture("core3.jpg", {}));
    EXPECT_EQ(folders::pictureFolders(doc, {templates}),
              (std::vector<fs::path>{doc, templates, home}));
    fs::current_path(started);
    unsetenv("VANTREL_HOME");
    folders::resetForTests();
}

TEST(Folders, TheDocumentFolderIsThatOfASavedDocumentsPath) {
    EXPECT_EQ(folders::documentFolderOf("/data/logs/site.vtl"), fs::path("/data/logs"));
    EXPECT_EQ(folders::documentFolderOf("Document 2"), fs::path());
    EXPECT_EQ(folders::documentFolderOf(""), fs::path());
}
