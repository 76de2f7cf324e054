// The live update against an HTTPS server of the test's own on 127.0.0.1, whose certificate the
// test trusts, serving update information signed with a key the test makes (it takes the place
// of the built-in key through the test hook).
#include "ProgramFolderEnv.h"
#include "core/Folders.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "document/frmDocument.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/UpdateConfigFile.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmOnOpen.h"
#include "mainwindow/frmUPDATE.h"
#include "mainwindow/ucUPDATELABEL.h"
#include "mainwindow/vcUPDATECTL.h"
#include "platform/net/Signature.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProcessRunner.h"
#include "support/HttpsTestServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Records what would be started instead of starting it.
struct RecordingRunner : ui::ProcessRunner {
    // Each entry is one call of start(): the program first, then its arguments, so a test can
    // compare a whole call with a list such as {"xdg-open", path}.
    std::vector<std::vector<std::string>> started;
    // Returns an empty result and records nothing; what the tests count in `started` comes from
    // start() alone.
    ui::ProcessResult run(const std::string&, const std::vector<std::string>&, int) override {
        return {};
    }
    // Reports success, so the calling code carries on as if the program had been launched, while
    // nothing runs on the machine.
    bool start(const std::string& program, const std::vector<std::string>& arguments) override {
        std::vector<std::string> call{program};
        call.insert(call.end(), arguments.begin(), arguments.end());
        started.push_back(call);
        return true;
    }
};

// Waits without blocking the thread's event loop, on which the timers and network signals of the
// code under test depend. The default limit is 20 seconds.
bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() returns at once when nothing is pending, so without this short sleep the
        // loop would keep a processor busy.
        QThread::msleep(2);
    }
    // Asked once more after the loop: a condition that came true in the very last round counts as
    // success although the deadline has passed.
    return done();
}

// The files of the private download folders.
std::vector<fs::path> downloadedFiles() {
    std::vector<fs::path> files;
    // With an error code the iterator of a folder that does not exist is simply at its end, so the
    // list is empty instead of an exception failing the test.
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folders::installFolder(), ec))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

// The private download folders there are.
int downloadFolders() {
    int folders = 0;
    std::error_code ec;
    // Looks at the top level alone and adds 1 for each directory, so a folder left behind empty is
    // counted here though downloadedFiles() would not show it.
    for (const auto& entry : fs::directory_iterator(folders::installFolder(), ec))
        folders += entry.is_directory();
    return folders;
}

// For looking at: the window as it stands, in the build folder's screenshots.
void saveScreenshot(QWidget& window, const std::string& name) {
    const fs::path shots = fs::path(VANTREL_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    // The result of save() is not looked at: a picture that cannot be written does not fail the
    // test.
    window.grab().save(QString::fromStdString((shots / name).string()));
}

// Presses Next whenever the wizard of `owner` allows it (check, download, install). A wizard
// still open after 20 seconds is closed, so that a failing test ends instead of waiting.
class WizardDriver {
public:
    // The 20 seconds run from here, not from the moment the wizard appears. The lambda holds
    // `owner` by reference, so a driver must be declared after its window and so be destroyed
    // before it.
    explicit WizardDriver(QObject& owner) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this, &owner] {
            auto* form = owner.findChild<frmUPDATE*>();
            // The tick does nothing until a wizard exists and is shown, so a driver can be set up
            // before the click or menu action that opens one.
            if (!form || !form->isVisible())
                return;
            if (clock_.elapsed() > 20000)
                form->reject();
            else if (form->vcUPDATECTL1->cmdNEXT->isEnabled())
                form->vcUPDATECTL1->cmdNEXT->click();
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
};

// Gives each test its own program folder, signing key, HTTPS server and process recorder. The
// helpers below publish a release on the server and take a wizard through its steps; a test then
// changes a single thing, such as the bytes served, and looks at the outcome.
class LiveUpdate : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because the server of each test is built from
    // this certificate.
    static void SetUpTestSuite() {
        certificate = test::TestCertificate::make();
        certificate.trust();
    }
    // The folder is set up before the address is saved, so that the setting belongs to this test's
    // program folder. The address is what makes update::configFileURL() lead to this test's
    // server.
    void SetUp() override {
        test::useOwnProgramFolder(home);
        update::testing::replacePublicKey(signer.publicKey());
        ASSERT_TRUE(modXML::saveSettingXML("server", "address", 0, server.address().toStdString()));
    }
    // The replaced key is global state; an empty key brings the built-in one back, so no test
    // leaves its signer's key to the next.
    void TearDown() override { update::testing::replacePublicKey({}); }

    // Update information as the maker signs it, with lines ending in CR LF.
    QByteArray signedConfig(const QByteArray& version, const QByteArray& setupUrl,
                            const QByteArray& setup, const QByteArray& product = "Vantrel") const {
        // Five lines: product, version, setup address, setup size in bytes and SHA-256 in hex. For
        // the setup "x" the size line is "1".
        QByteArray text = product + "\r\n" + version + "\r\n" + setupUrl + "\r\n" +
                          QByteArray::number(setup.size()) + "\r\n" +
                          net::sha256Hex(setup).toLatin1() + "\r\n";
        // The signature covers the five lines with their CR LF, the last one included, and follows
        // in Base64 as the sixth line. A changed line end would break it just as a changed version
        // would.
        return text + signer.sign(text).toBase64() + "\r\n";
    }
    // A release on the server: the information at its path and the setup program.
    void release(const QByteArray& version, const QByteArray& setup = QByteArray(2000, 's'),
                 const QByteArray& name = "setup.exe") {
        // Size and digest are worked out from the same bytes that are served below, so a plain
        // release() verifies. A test that needs a mismatch or a slow answer calls serve() again
        // for the setup's path afterwards, which replaces the answer.
        server.serve(
            update::configPath,
            {200, signedConfig(version, server.url("/files/").toLatin1() + name, setup), {}, -1});
        server.serve("/files/" + QString::fromLatin1(name), {200, setup, {}, -1});
    }
    // A wizard of the given own version, through step 1.
    void checkWith(vcUPDATECTL& wizard, const QString& local) {
        // Address and version must be in place before the click, since that click starts the fetch
        // and the comparison.
        wizard.ConfigFileURL = update::configFileURL();
        wizard.localVersion = local;
        wizard.cmdNEXT_Click();
        // ASSERT_TRUE in a helper leaves the helper alone; the calling test goes on, and its own
        // checks then fail as well.
        ASSERT_TRUE(waitUntil([&] { return !wizard.downloading(); }));
    }
    void downloadSetup(vcUPDATECTL& wizard) {
        // This has to follow checkWith(): the same button handler does the next step each time it
        // is called, and the second call is the one that starts the setup's download.
        wizard.cmdNEXT_Click();
        ASSERT_TRUE(waitUntil([&] { return !wizard.downloading(); }));
    }

    // Shared by the whole suite and filled by SetUpTestSuite(); the `server` member below reads it
    // when a fixture is built, which happens later.
    static inline test::TestCertificate certificate;
    test::ScratchDir home;
    test::TestSigner signer;
    test::HttpsTestServer server{certificate};
    RecordingRunner runner;
    // Declared after `runner` because it refers to it: members go in reverse order, so the
    // recorder is still there when the scope that uses it ends.
    ui::ScopedProcessRunner scopedRunner{runner};
};

TEST(UpdateConfigFile, LinesEndWithCrLfCrOrLf) {
    // CR LF counts as one line end, not two, and a lone CR or LF counts as well. The next case
    // shows that an empty line in the middle is kept, while the line end at the close adds no
    // empty line.
    EXPECT_EQ(update::configLines("a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(update::configLines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    // A lone byte E9 is not valid UTF-8. It must still come out as é, so the text is read as one
    // byte per character.
    EXPECT_EQ(update::configLines("caf\xe9"), QStringList{QString::fromUtf8("café")});
}

TEST(UpdateConfigFile, VersionComparison) {
    using R = update::VersionResult;
    // The result tells how the web version stands to the local one. Parts compare as numbers: 10
    // is above 9 in "2.5.10", although as text it would sort lower. "2.5.09" has equal numbers but
    // other text, hence Different. "2.6" wins at its second part, and "2.5" loses to "2.5.9" for
    // want of a third.
    const struct {
        const char *local, *web;
        R result;
    } cases[] = {
        {"2.5.9", "2.5.10", R::Newer},       {"2.6.0", "2.5.7", R::Older},
        {"2.5.9", "2.5.9", R::Same},         {"2.5.9", "2.5.09", R::Different},
        {"2.5.9", "2.6", R::Newer},          {"2.5.9", "2.5", R::Older},
        {"2.5.9", "3.0.0.1", R::Newer},      {"2.5.9", "", R::Invalid},
        {"2.5.9", "2.6.0 beta", R::Invalid}, {"2.5.9", "<html>", R::Invalid},
        {"2.5.9", "2..6", R::Invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(update::compareVersions(c.local, c.web), c.result) << c.local << " " << c.web;
}

TEST(UpdateConfigFile, OnlyPlainFileNamesAreTaken) {
    for (const char* name : {"setup.exe", "vantrel-3.1.0_x64.deb", "a"})
        EXPECT_TRUE(update::isPlainFileName(name)) << name;
    // Besides path parts, this refuses a leading "-", which a program given the name could take
    // for an option, and a trailing line feed, which a pattern ending in "$" can let through.
    // "%2e%2e" is refused as it stands, without being decoded to "..".
    for (const char* name : {"", ".", "..", "a\\b", "a/b", "-x", "set up.exe", "setup.exe\n",
                             "a\tb", "\x01", "setup.exe?x=1", "%2e%2e"})
        EXPECT_FALSE(update::isPlainFileName(name)) << name;
    EXPECT_FALSE(update::isPlainFileName(QString::fromUtf8("s\u00e9tup.exe")));
}

// Reads one good text back field by field, then alters it in one way at a time. The file name is
// not a line of its own: it comes from the end of the address.
TEST_F(LiveUpdate, SignedInformationIsReadAndAnyChangeRefusesIt) {
    const QByteArray setup = "the setup program";
    const QByteArray good = signedConfig("3.1.0", "https://host/dl/setup.exe", setup);
    update::ConfigReading reading = update::readConfigFile(good);
    ASSERT_TRUE(reading.ok) << reading.error.toStdString();
    EXPECT_EQ(reading.file.productName, "Vantrel");
    EXPECT_EQ(reading.file.webVersion, "3.1.0");
    EXPECT_EQ(reading.file.downloadURL, "https://host/dl/setup.exe");
    EXPECT_EQ(reading.file.downloadFile, "setup.exe");
    EXPECT_EQ(reading.file.setupSize, setup.size());
    EXPECT_EQ(reading.file.setupSha256, net::sha256Hex(setup));

    QByteArray version = good;
    version.replace("3.1.0", "9.9.9");
    QByteArray digest = good;
    // "x" is not a hex digit, so this is sure to differ from the digit it replaces.
    digest[digest.indexOf(net::sha256Hex(setup).toLatin1())] = 'x';
    // The text ends in CR LF at size - 2, so a search backwards from size - 3 skips that one and
    // finds the line end before the signature. Adding 2 keeps that line end, which leaves exactly
    // the five signed lines.
    QByteArray unsignedText = good.left(good.lastIndexOf("\r\n", good.size() - 3) + 2);
    test::TestSigner stranger;
    // Complete and correctly signed, but with another key: having a signature that fits the text
    // is not enough.
    QByteArray other = unsignedText + stranger.sign(unsignedText).toBase64() + "\r\n";
    for (const QByteArray& bad : {version, digest, unsignedText, other,
                                  QByteArray("Vantrel\r\n3.1.0\r\nhttps://host/setup.exe\r\n")})
        EXPECT_FALSE(update::readConfigFile(bad).ok) << bad.toStdString();
    // Without the test's key the built-in one decides, and it did not sign this.
    update::testing::replacePublicKey({});
    EXPECT_FALSE(update::readConfigFile(good).ok);
}

TEST_F(LiveUpdate, StatusLabelCaptions) {
    const struct {
        const char *local, *web, *caption;
        bool icon;
    } cases[] = {
        {"2.5.9", "2.5.10", "Update Available", true},
        {"2.6.0", "2.5.7", "Current version newer than web version.", false},
        {"2.5.9", "2.5.09", "Current Version", false},
        {"2.5.9", "2.5.9", "Current Version", false},
    };
    for (const auto& c : cases) {
        // Published before the label checks, so that each round compares against its own web
        // version.
        release(c.web);
        ucUPDATELABEL label;
        label.resize(357, 17);
        // isVisible() is true for a child widget only while its parents are shown, so the icon
        // could not be checked on a label that was never shown.
        label.show();
        label.ConfigFileURL = update::configFileURL();
        label.localVersion = c.local;
        EXPECT_EQ(label.lblUpdate->text(), "Check for Updates");
        label.checkForUpdates();
        ASSERT_TRUE(waitUntil([&] { return !label.checking(); }));
        // Different and Same give the same caption here. The wizard does tell them apart, as
        // WizardTextsForNewerSameAndDifferentVersions shows.
        EXPECT_EQ(label.lblUpdate->text(), c.caption) << c.web;
        EXPECT_EQ(label.imgInfo->isVisible(), c.icon) << c.web;
        if (c.icon) { // the icon left of the text, the pair centred
            EXPECT_LT(label.imgInfo->geometry().right(), label.lblUpdate->geometry().left());
            // The left margin is compared with the right one. QRect::right() is left + width - 1,
            // so 357 - right() is already one more than the free space; the tolerance of 2 takes
            // in that and the rounding of an odd remainder.
            EXPECT_NEAR(label.imgInfo->geometry().left(), 357 - label.lblUpdate->geometry().right(),
                        2);
        }
    }
}

TEST_F(LiveUpdate, StatusLabelFailures) {
    release("2.6.0");
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Once the socket is closed again, nothing listens
    // there and a connection is refused at once.
    closed.listen(QHostAddress::LocalHost, 0);
    // The port must be read before close(), after which serverPort() returns 0.
    const QString refused =
        QStringLiteral("https://127.0.0.1:%1/download/vantrel3.txt").arg(closed.serverPort());
    closed.close();
    QByteArray tampered = signedConfig("2.6.0", server.url("/files/setup.exe").toLatin1(), "x");
    tampered.replace("2.6.0", "2.7.0");
    server.serve("/tampered.txt", {200, tampered, {}, -1});
    test::HttpsTestServer plain(certificate, false);
    // This information is correctly signed, so its refusal cannot be put down to the signature;
    // the address itself has to be turned down.
    plain.serve(update::configPath, {200, signedConfig("2.6.0", "https://h/s.exe", "x"), {}, -1});

    const QString addresses[] = {refused, server.url("/missing.txt"), server.url("/tampered.txt"),
                                 plain.url(update::configPath)};
    for (const QString& address : addresses) {
        ucUPDATELABEL label;
        label.ConfigFileURL = address;
        label.localVersion = "2.5.9";
        label.checkForUpdates();
        ASSERT_TRUE(waitUntil([&] { return !label.checking(); }));
        // checking() may turn false before the caption has changed, so this allows two more
        // seconds. Its result is not needed, as the next line checks the text and prints it on
        // failure.
        waitUntil([&] { return label.lblUpdate->text() != "Check for Updates"; }, 2000);
        // The caption after a failure has no final "s", which is what tells it from the "Check for
        // Updates" the label starts with.
        EXPECT_EQ(label.lblUpdate->text(), "Check for Update") << address.toStdString();
        EXPECT_FALSE(label.imgInfo->isVisible());
    }
    // The address is refused before a connection is made, not after an answer has come.
    EXPECT_EQ(plain.connections, 0);

    ucUPDATELABEL idle; // no address: nothing is fetched, the design caption stays
    idle.checkForUpdates();
    EXPECT_FALSE(idle.checking());
    EXPECT_EQ(idle.lblUpdate->text(), "Check for Updates");
}

TEST_F(LiveUpdate, WizardTextsForNewerSameAndDifferentVersions) {
    // `yes` says which of the two labels shows; `found` is what updateFound must hold. They part
    // in the last row: a merely different version shows the "no" text but still counts as found
    // and may be installed.
    const struct {
        const char *local, *web;
        bool yes;
        const char *no, *cancel;
        bool found;
    } cases[] = {
        {"2.5.9", "2.5.10", true, "", "&Cancel", true},
        {"2.5.9", "2.6.0", true, "", "&Cancel", true},
        {"2.5.9", "2.5.9", false, "No update is available.  Click Close to exit.", "Close", false},
        {"2.5.9", "2.5.09", false,
         "No update is required, however a different version is listed as the most recent.  "
         "Click Cancel to exit or Next to install.",
         "Cancel", true},
    };
    for (const auto& c : cases) {
        release(c.web);
        vcUPDATECTL wizard;
        wizard.show();
        checkWith(wizard, c.local);
        EXPECT_TRUE(wizard.fraFRAME[1]->isVisible());
        EXPECT_FALSE(wizard.fraFRAME[0]->isVisible());
        EXPECT_EQ(wizard.lblVERSION->text(),
                  QStringLiteral("Your version: %1    Web version: %2").arg(c.local, c.web));
        EXPECT_EQ(wizard.lblYES->isVisible(), c.yes) << c.web;
        EXPECT_EQ(wizard.lblNO->isVisible(), !c.yes) << c.web;
        if (!c.yes) {
            EXPECT_EQ(wizard.lblNO->text(), c.no);
        }
        EXPECT_EQ(wizard.cmdCancel->text(), c.cancel) << c.web;
        // Next stays enabled even when the versions are the same, so the button alone does not say
        // whether there is an update; updateFound does.
        EXPECT_TRUE(wizard.cmdNEXT->isEnabled()) << c.web;
        EXPECT_EQ(wizard.updateFound, c.found) << c.web;
        EXPECT_TRUE(wizard.lblPROGRESS->text().endsWith(" bytes of configuration retreived."));
    }
}

// Signed information that is genuine but not for this program now: an older release replayed,
// or another product of the maker. Neither is offered, and the wizard says why.
TEST_F(LiveUpdate, ReplayedOlderVersionsAndOtherProductsAreRefused) {
    const QByteArray url = server.url("/files/setup.exe").toLatin1();
    const struct {
        const char* name;
        QByteArray config;
        QString failure;
    } cases[] = {
        {"older release", signedConfig("1.0.0", url, "x"),
         QString::fromLatin1(update::olderVersionText).arg("1.0.0", "3.0.0")},
        {"fewer parts, older", signedConfig("2.9", url, "x"),
         QString::fromLatin1(update::olderVersionText).arg("2.9", "3.0.0")},
        {"another product", signedConfig("3.1.0", url, "x", "Borelog Pro"),
         QString::fromLatin1(update::otherProductText).arg("Borelog Pro")},
    };
    for (const auto& c : cases) {
        server.serve(update::configPath, {200, c.config, {}, -1});
        vcUPDATECTL wizard;
        wizard.show();
        checkWith(wizard, "3.0.0");
        saveScreenshot(wizard, std::string("update-refused-") + c.name + ".png");
        EXPECT_EQ(wizard.lblPROGRESS->text(), c.failure) << c.name;
        EXPECT_FALSE(wizard.cmdNEXT->isEnabled()) << c.name;
        EXPECT_FALSE(wizard.updateFound) << c.name;
        EXPECT_FALSE(wizard.lblYES->isVisible()) << c.name;

        ucUPDATELABEL label;
        label.ConfigFileURL = update::configFileURL();
        label.localVersion = "3.0.0";
        label.checkForUpdates();
        ASSERT_TRUE(waitUntil([&] { return !label.checking(); }));
        EXPECT_FALSE(label.imgInfo->isVisible()) << c.name;
        // msgUpdate is the caption the label uses for an available update. Comparing with the
        // field rather than a fixed text keeps this right if the caption is reworded.
        EXPECT_NE(label.lblUpdate->text(), label.msgUpdate) << c.name;
    }
}

// Help -> Check for Updates a second time in one run starts the wizard afresh, and a setup
// download that failed leaves no folder behind.
TEST_F(LiveUpdate, ASecondCheckStartsAfreshAndAFailedDownloadLeavesNoFolder) {
    release("3.1.0");
    // Replaces the setup that release() has just published. The signed information stays good, so
    // step 1 succeeds and the failure comes in the download.
    server.serve("/files/setup.exe", {404, "gone", {}, -1});
    frmMain frame;
    frame.show();
    int attempt = 0;
    bool freshStart = false, seen = false;
    QTimer timer;
    // The wizard has to be worked from a timer, since trigger() below does not return until the
    // wizard is done.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* form = frame.findChild<frmUPDATE*>();
        if (!form || !form->isVisible())
            return;
        vcUPDATECTL& wizard = *form->vcUPDATECTL1;
        // The state is taken on the first tick that sees the wizard in each attempt, before this
        // handler has clicked anything; later it would no longer show how the wizard started.
        if (!seen) {
            seen = true;
            freshStart = wizard.currentStep == 0 && wizard.fraFRAME[0]->isVisible();
        }
        // The first attempt presses Next until the download's failure text appears and then
        // cancels. The second cancels on its first tick, because its starting state is all that is
        // wanted.
        if (attempt == 2 ||
            wizard.lblPROGRESSUPDATE->text() == QLatin1String(update::connectionFailureText))
            wizard.cmdCancel->click();
        else if (wizard.cmdNEXT->isEnabled())
            wizard.cmdNEXT->click();
    });
    timer.start(10);
    // The counter is declared outside the loop because the timer's lambda reads it by reference to
    // know which attempt is running.
    for (attempt = 1; attempt <= 2; ++attempt) {
        seen = false;
        frame.menuView()->actionForKey("mnuHelpCheckForUpdates")->trigger();
        EXPECT_TRUE(freshStart) << attempt;
        EXPECT_EQ(downloadFolders(), 0) << attempt;
        QCoreApplication::processEvents(); // the form of the first attempt goes
    }
    EXPECT_TRUE(runner.started.empty());
}

TEST_F(LiveUpdate, SetupIsDownloadedVerifiedAndHandedToTheDesktop) {
    const QByteArray setup(1500000, 'v');
    release("2.6.0", setup);
    frmUPDATE form;
    vcUPDATECTL& wizard = *form.vcUPDATECTL1;
    wizard.ConfigFileURL = update::configFileURL();
    form.show();
    checkWith(wizard, "2.5.9");
    saveScreenshot(form, "update-step2.png");
    downloadSetup(wizard);
    saveScreenshot(form, "update-step3.png");
    EXPECT_TRUE(wizard.fraFRAME[2]->isVisible());
    // Units are decimal: 1500000 bytes are 1.50 MB. The progress bar counts plain bytes.
    EXPECT_EQ(wizard.lblPROGRESSUPDATE->text(), "Download of 1.50 MB complete.");
    EXPECT_EQ(wizard.ProgressBar1->maximum(), 1500000);
    EXPECT_EQ(wizard.ProgressBar1->value(), 1500000);
    EXPECT_EQ(wizard.cmdNEXT->text(), "Install");
    EXPECT_TRUE(wizard.cmdNEXT->isEnabled());
    EXPECT_EQ(wizard.cmdCancel->text(), "Close");
    // The setup lies in a private folder of its own, under the server's plain name.
    const fs::path path = wizard.downloadPath.toStdString();
    EXPECT_EQ(path.filename(), "setup.exe");
    EXPECT_EQ(test::readFile(path), setup.toStdString());
    // The mask drops the set-id and sticky bits, so this compares the nine permission bits alone:
    // all for the owner, none for group and others.
    EXPECT_EQ(fs::status(path.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(wizard.txtUpdate->toPlainText().startsWith("Downloading update for Vantrel to \n"));
    EXPECT_TRUE(wizard.txtUpdate->toPlainText().endsWith(wizard.downloadPath));

    wizard.cmdNEXT_Click(); // Install: the wizard hands the file over and the form hides
    EXPECT_EQ(form.setupFile, wizard.downloadPath);
    EXPECT_FALSE(form.isVisible());
    // Pressing Install only stores the path in the form. Starting is left to executeUpdate(), so
    // that the caller can close its windows first.
    EXPECT_TRUE(runner.started.empty());
    form.executeUpdate();
    ASSERT_EQ(runner.started.size(), 1u);
    EXPECT_EQ(runner.started[0], (std::vector<std::string>{"xdg-open", path.string()}));
    // The file changed after the check is not started.
    test::writeFile(path, std::string(1500000, 'w'));
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    form.executeUpdate();
    EXPECT_EQ(runner.started.size(), 1u);
    EXPECT_EQ(script.last().text, "Error jumping to:" + path.string());
    EXPECT_EQ(script.last().title, "Warning");
}

TEST_F(LiveUpdate, ProgressTexts) {
    // A million bytes less one still counts in kilobytes.
    const QByteArray setup(999999, 'k');
    release("2.6.0", setup);
    // The last value makes the server stop after 500000 bytes, which holds the progress text still
    // long enough to be read.
    server.serve("/files/setup.exe", {200, setup, {}, 500000});
    vcUPDATECTL wizard;
    checkWith(wizard, "2.5.9");
    wizard.cmdNEXT_Click();
    ASSERT_TRUE(waitUntil([&] { return wizard.lblPROGRESSUPDATE->text().startsWith("500.00"); }))
        << wizard.lblPROGRESSUPDATE->text().toStdString();
    EXPECT_EQ(wizard.lblPROGRESSUPDATE->text(), "500.00 KB of 1000.00 KB downloaded...");
    EXPECT_EQ(wizard.downloadSize, 999999);
    EXPECT_FALSE(wizard.cmdNEXT->isEnabled());
    // The download is still open at this point, as the server holds the rest back, so it is ended
    // by hand.
    wizard.cmdCancel_Click();
}

TEST_F(LiveUpdate, CancelStopsTheDownloadAndLeavesNoFile) {
    const QByteArray setup(1500000, 'c');
    release("2.6.0", setup);
    server.serve("/files/setup.exe", {200, setup, {}, 300000});
    frmUPDATE form;
    vcUPDATECTL& wizard = *form.vcUPDATECTL1;
    form.show();
    checkWith(wizard, "2.5.9");
    wizard.cmdNEXT_Click();
    // 300000 bytes alone would be shown in KB. The total of 1500000 is above a million, and the
    // part is shown in the unit of the total.
    ASSERT_TRUE(waitUntil([&] { return wizard.lblPROGRESSUPDATE->text().startsWith("0.30 MB"); }));
    EXPECT_EQ(downloadedFiles().size(), 1u);
    // A value left from before makes the check below mean something: Cancel must clear it, or
    // executeUpdate() could act on an older file.
    form.setupFile = "earlier";
    wizard.cmdCancel_Click();
    EXPECT_FALSE(wizard.downloading());
    EXPECT_TRUE(form.setupFile.isEmpty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(downloadedFiles().empty());
    EXPECT_EQ(downloadFolders(), 0);
    form.executeUpdate();
    EXPECT_TRUE(runner.started.empty());

    // A wizard that goes while it downloads (its window closed) takes its folder with it.
    {
        vcUPDATECTL gone;
        checkWith(gone, "2.5.9");
        gone.cmdNEXT_Click();
        ASSERT_TRUE(
            waitUntil([&] { return gone.lblPROGRESSUPDATE->text().startsWith("0.30 MB"); }));
        EXPECT_EQ(downloadFolders(), 1);
    }
    EXPECT_EQ(downloadFolders(), 0);
}

// A setup program that the server drips out a byte at a time ends at the wizard's limit, which
// the wizard names; nothing of it is left.
TEST_F(LiveUpdate, ASetupThatCrawlsEndsWithTheLimitItBroke) {
    const QByteArray setup(3000, 'c');
    release("2.6.0", setup);
    server.serve("/files/setup.exe", {200, setup, {}, -1, 200});
    frmUPDATE form;
    vcUPDATECTL& wizard = *form.vcUPDATECTL1;
    checkWith(wizard, "2.5.9");
    // Set after the check, so the signed information was still fetched under the wizard's usual
    // limits and the setup alone meets these.
    wizard.setDownloadLimits({3000, 20, 1000, 1000, 60000});
    form.show();
    downloadSetup(wizard);
    saveScreenshot(form, "update-too-slow.png");
    const QString shown = wizard.lblPROGRESSUPDATE->text();
    // The start and the end are compared separately because the text between them names the limit
    // that was broken.
    EXPECT_TRUE(shown.startsWith("The download was too slow: ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("  Unable to complete Live Update.")) << shown.toStdString();
    EXPECT_FALSE(wizard.cmdNEXT->isEnabled());
    EXPECT_TRUE(downloadedFiles().empty());
    EXPECT_EQ(downloadFolders(), 0);
}

// What the server may send that must never be offered for installing.
TEST_F(LiveUpdate, UnverifiedSetupsAreRefused) {
    const QByteArray setup(5000, 'g');
    const QByteArray url = server.url("/files/setup.exe").toLatin1();
    // Size and digest in `config` describe `setup`, while `served` is what really arrives. With
    // the same size the digest has to tell. 4000 of 5000 bytes fail the verification, whereas 5001
    // end as a failed download. In the last row the bytes are right but the address is not HTTPS.
    const struct {
        const char* name;
        QByteArray config;
        QByteArray served;
        const char* failure;
    } cases[] = {
        {"other bytes of the same size", signedConfig("2.6.0", url, setup), QByteArray(5000, 'h'),
         update::setupNotVerifiedText},
        {"shorter", signedConfig("2.6.0", url, setup), setup.left(4000),
         update::setupNotVerifiedText},
        {"longer", signedConfig("2.6.0", url, setup), setup + "x", update::connectionFailureText},
        {"plain http setup", signedConfig("2.6.0", "http://127.0.0.1:1/files/setup.exe", setup),
         setup, update::connectionFailureText},
    };
    for (const auto& c : cases) {
        server.serve(update::configPath, {200, c.config, {}, -1});
        server.serve("/files/setup.exe", {200, c.served, {}, -1});
        frmUPDATE form;
        vcUPDATECTL& wizard = *form.vcUPDATECTL1;
        checkWith(wizard, "2.5.9");
        // The information is good in each row, so the wizard offers the update; the refusal has to
        // come from the download step.
        ASSERT_TRUE(wizard.cmdNEXT->isEnabled()) << c.name;
        downloadSetup(wizard);
        EXPECT_EQ(wizard.lblPROGRESSUPDATE->text(), c.failure) << c.name;
        EXPECT_FALSE(wizard.cmdNEXT->isEnabled()) << c.name;
        EXPECT_TRUE(wizard.downloadPath.isEmpty()) << c.name;
        EXPECT_TRUE(downloadedFiles().empty()) << c.name;
        wizard.cmdNEXT_Click(); // a disabled button clicked all the same hands over nothing
        form.executeUpdate();
    }
    EXPECT_TRUE(runner.started.empty());
}

TEST_F(LiveUpdate, ServerFileNamesThatAreNotPlainAreRefused) {
    // The empty name comes from an address ending in "/". The encoded names are judged with their
    // "%" in place, so they are refused without being decoded to a backslash or a control
    // character.
    for (const char* name : {"", "..", "a%5Cb", "-x", "set%01up.exe"}) {
        const QByteArray url = server.url("/files/").toLatin1() + name;
        server.serve(update::configPath, {200, signedConfig("2.6.0", url, "x"), {}, -1});
        vcUPDATECTL wizard;
        checkWith(wizard, "2.5.9");
        // Forgets the request for the information, so that what the list holds afterwards comes
        // from the download step. An empty list shows that the name was refused before the server
        // was asked.
        server.asked.clear();
        downloadSetup(wizard);
        EXPECT_TRUE(wizard.lblPROGRESSUPDATE->text().startsWith("The host named no usable file"))
            << name;
        EXPECT_TRUE(server.asked.isEmpty()) << name;
    }
    // The name is the text after the last "/", taken as it stands.
    const QByteArray backslash = "https://127.0.0.1/files/a\\b";
    server.serve(update::configPath, {200, signedConfig("2.6.0", backslash, "x"), {}, -1});
    vcUPDATECTL wizard;
    checkWith(wizard, "2.5.9");
    EXPECT_EQ(wizard.config.downloadFile, "a\\b");
    downloadSetup(wizard);
    EXPECT_TRUE(wizard.lblPROGRESSUPDATE->text().startsWith("The host named no usable file"));
    EXPECT_TRUE(downloadedFiles().empty());
}

TEST_F(LiveUpdate, WizardFailuresOfTheConfiguration) {
    QByteArray tampered = signedConfig("2.6.0", server.url("/files/setup.exe").toLatin1(), "x");
    // The product name is changed after signing. The expected failure is the one for the
    // signature, not the one for another product, so the signature is judged before the content
    // is.
    tampered.replace("Vantrel", "Vantrex");
    server.serve("/tampered.txt", {200, tampered, {}, -1});
    test::HttpsTestServer plain(certificate, false);
    const struct {
        QString address;
        const char* failure;
    } cases[] = {
        {server.url("/missing.txt"), update::connectionFailureText},
        {server.url("/tampered.txt"), update::configNotVerifiedText},
        {plain.url(update::configPath), update::connectionFailureText},
    };
    for (const auto& c : cases) {
        vcUPDATECTL wizard;
        // checkWith() cannot be used here: it would put the regular address in place of the one
        // under test.
        wizard.ConfigFileURL = c.address;
        wizard.cmdNEXT_Click();
        // The progress of the configuration's download may show first; the failure follows it.
        ASSERT_TRUE(waitUntil([&] {
            // " " is the label's text before anything has happened, and " bytes of " marks a
            // progress text. Neither is the outcome, so the wait goes on past both.
            const QString t = wizard.lblPROGRESS->text();
            return t != " " && !t.contains(" bytes of ");
        }));
        EXPECT_EQ(wizard.lblPROGRESS->text(), c.failure) << c.address.toStdString();
        EXPECT_FALSE(wizard.cmdNEXT->isEnabled());
        EXPECT_FALSE(wizard.updateFound);
    }
    EXPECT_EQ(plain.connections, 0);

    ui::MessageScript script;
    // The answer is queued before the click, because the message box is asked for inside the
    // handler.
    script.answer(ui::MessageAnswer::Ok);
    vcUPDATECTL wizard; // no address at all
    wizard.cmdNEXT_Click();
    EXPECT_EQ(script.last().text,
              "A configuration download URL was not provided.  Live Update cannot continue.");
    EXPECT_EQ(script.last().title, "Error");
    // Without an address the wizard stays at its first step and disables Next, so the same message
    // cannot be called up again by that button.
    EXPECT_EQ(wizard.currentStep, 0);
    EXPECT_FALSE(wizard.cmdNEXT->isEnabled());
}

// Help -> Check for Updates with a newer version on the server: the wizard runs its three steps,
// the user agrees to close, and the setup is handed over once the frame has closed, unless a
// document window's save question is cancelled.
TEST_F(LiveUpdate, HelpMenuInstallsOnlyAfterTheFrameHasClosed) {
    const QByteArray setup(3000, 'i');
    release("3.1.0", setup);
    // The first pass closes a frame with nothing unsaved and must install; the second has a
    // changed document whose save question is cancelled and must not.
    for (bool cancelSave : {false, true}) {
        runner.started.clear();
        frmMain frame;
        frame.show();
        if (cancelSave) {
            frame.LoadNewDoc();
            modVantrel::currentDocument->modified(true);
        }
        WizardDriver driver(frame);
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        // The answers are used in order: OK to closing, Cancel to the save question, OK to the
        // notice that the update was not installed. That makes the three requests counted below.
        if (cancelSave)
            script.answer(ui::MessageAnswer::Cancel).answer(ui::MessageAnswer::Ok);
        frame.menuView()->actionForKey("mnuHelpCheckForUpdates")->trigger();
        const std::vector<ui::MessageRequest>& asked = script.asked();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].text, "Vantrel must close to install the update.  Click OK to continue "
                                 "(you will be prompted to save changes) or Cancel (you will need "
                                 "to run update again).");
        EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
        // Read after the wizard has closed: the form is still a child of the frame and keeps the
        // path, which the messages and the started call are compared with.
        const QString setupFile = frame.findChild<frmUPDATE*>()->setupFile;
        EXPECT_TRUE(setupFile.endsWith("/setup.exe"));
        if (cancelSave) {
            ASSERT_EQ(asked.size(), 3u);
            EXPECT_EQ(asked[2].text, "It appears that saving changed data was cancelled.  You can "
                                     "run update again at a later time or manually run " +
                                         setupFile.toStdString() + " to install the update.");
            // Agreeing to close is not enough: the frame stayed open, so nothing is started, no
            // end is requested, and the last message names the file for installing by hand.
            EXPECT_TRUE(runner.started.empty());
            EXPECT_FALSE(modVantrel::endRequested);
            EXPECT_TRUE(frame.isVisible());
            // Takes the mark back so that no unsaved change is left when the frame goes at the end
            // of the pass.
            modVantrel::currentDocument->modified(false);
        } else {
            EXPECT_EQ(asked.size(), 1u);
            ASSERT_EQ(runner.started.size(), 1u);
            EXPECT_EQ(runner.started[0],
                      (std::vector<std::string>{"xdg-open", setupFile.toStdString()}));
            EXPECT_TRUE(modVantrel::endRequested);
            EXPECT_FALSE(frame.isVisible());
        }
        // These are globals that outlive the frame; left as they are, the next pass or test would
        // begin with an end already requested.
        modVantrel::endRequested = false;
        modVantrel::updateSetupFile.clear();
    }
    // The document window went with the frame of the last pass, so pointers to it must not be left
    // for the tests that follow.
    modVantrel::currentDocument = nullptr;
    modVantrel::documentForm = nullptr;
}

// A click on the welcome screen's update line runs the wizard; on OK the setup is handed over and
// the program ends at once, on Cancel the welcome screen stays and the wizard goes.
TEST_F(LiveUpdate, WelcomeScreenUpdateEndsTheProgramOnlyWhenTheUserAgrees) {
    release("3.1.0", QByteArray(3000, 'w'));
    for (ui::MessageAnswer answer : {ui::MessageAnswer::Cancel, ui::MessageAnswer::Ok}) {
        runner.started.clear();
        frmOnOpen welcome;
        welcome.show();
        WizardDriver driver(welcome);
        ui::MessageScript script;
        script.answer(answer);
        // The click returns only after the wizard and the question have been dealt with; the
        // driver's timer and the scripted answer do that meanwhile. Both therefore have to exist
        // before it.
        QTest::mouseClick(welcome.ucUPDATELABEL1->lblUpdate, Qt::LeftButton);
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().title, "Vantrel");
        const bool ok = answer == ui::MessageAnswer::Ok;
        EXPECT_EQ(welcome.isVisible(), !ok);
        EXPECT_EQ(modVantrel::endRequested, ok);
        // After OK the setup has been started by the time the click returns, with no frame to wait
        // for; after Cancel nothing has been.
        EXPECT_EQ(runner.started.size(), ok ? 1u : 0u);
        EXPECT_TRUE(welcome.findChildren<frmUPDATE*>().isEmpty());
        // Updating is not one of the screen's choices: the value is 0 whether the user agreed or
        // not.
        EXPECT_EQ(welcome.choice, 0);
        modVantrel::endRequested = false;
        modVantrel::updateSetupFile.clear();
    }
}

// The welcome screen's update label, with the welcome screen's own captions.
TEST_F(LiveUpdate, WelcomeScreenSaysTheProgramIsCurrent) {
    // Published before the welcome screen is built, since that screen starts its check by itself.
    // Serving the program's own version makes the result Same.
    release(update::localVersion().toLatin1());
    frmOnOpen welcome;
    ASSERT_TRUE(waitUntil([&] { return !welcome.ucUPDATELABEL1->checking(); }));
    // The number is written out here and in the release below, so both lines have to follow when
    // the program's own version changes: the second must stay the newer one.
    EXPECT_EQ(welcome.ucUPDATELABEL1->lblUpdate->text(), "Vantrel version 3.0.0 is current.");
    release("3.0.1");
    welcome.ucUPDATELABEL1->checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return !welcome.ucUPDATELABEL1->checking(); }));
    EXPECT_EQ(welcome.ucUPDATELABEL1->lblUpdate->text(), "Update Available - Click Here to Update");
}

} // namespace
} // namespace vantrel
