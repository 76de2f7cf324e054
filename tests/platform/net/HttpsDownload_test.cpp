// The HTTPS layer against a TLS server of the test's own on 127.0.0.1.
#include "platform/net/HttpsDownload.h"
#include "platform/net/Signature.h"
#include "support/HttpsTestServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <filesystem>

using namespace vantrel;
namespace fs = std::filesystem;

namespace {

class HttpsDownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        certificate = test::TestCertificate::make();
        certificate.trust();
    }
    // Waits for finished(); false when it did not come.
    static bool finish(net::HttpsDownload& download) {
        QSignalSpy spy(&download, &net::HttpsDownload::finished);
        return spy.wait(20000) && spy.count() == 1;
    }
    QString file(const std::string& name) const {
        return QString::fromStdString((scratch / name).string());
    }

    static inline test::TestCertificate certificate;
    test::ScratchDir scratch;
};

TEST_F(HttpsDownloadTest, FetchesIntoMemoryAndIntoANewFile) {
    test::HttpsTestServer server(certificate);
    server.serve("/a.txt", {200, "line one\r\nline two", {}, -1});
    net::HttpsDownload download;
    download.start(QUrl(server.url("/a.txt")));
    ASSERT_TRUE(finish(download));
    EXPECT_TRUE(download.ok()) << download.error().toStdString();
    EXPECT_EQ(download.status(), 200);
    EXPECT_EQ(download.body(), "line one\r\nline two");

    QSignalSpy progress(&download, &net::HttpsDownload::progress);
    download.startToFile(QUrl(server.url("/a.txt")), file("a.txt"));
    ASSERT_TRUE(finish(download));
    EXPECT_TRUE(download.ok()) << download.error().toStdString();
    EXPECT_EQ(test::readFile(scratch / "a.txt"), "line one\r\nline two");
    EXPECT_TRUE(download.body().isEmpty());
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().at(0).toLongLong(), 18);
    EXPECT_EQ(progress.last().at(1).toLongLong(), 18);
    // Only the owner may read what was downloaded.
    EXPECT_EQ(fs::status(scratch / "a.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Each case ends as a failure with an error text, and no file is left behind.
TEST_F(HttpsDownloadTest, FailuresLeaveNoFile) {
    test::HttpsTestServer server(certificate);
    test::HttpsTestServer plain(certificate, false);
    plain.serve("/a.txt", {200, "plain", {}, -1});
    server.serve("/away", {302, "", plain.url("/a.txt").toLatin1(), -1});
    server.serve("/big", {200, QByteArray(5000, 'x'), {}, -1});
    server.serve("/empty", {200, "", {}, -1});
    const struct {
        const char* name;
        QString address;
        qint64 maxBytes;
        int status;
    } cases[] = {
        {"missing page (404 with a body)", server.url("/missing"), 0, 404},
        {"plain http", plain.url("/a.txt"), 0, 0},
        {"redirect to plain http", server.url("/away"), 0, 302},
        {"more bytes than allowed", server.url("/big"), 4000, 200},
        {"empty body", server.url("/empty"), 0, 200},
        {"file scheme", "file:///etc/hostname", 0, 0},
    };
    for (const auto& c : cases) {
        net::HttpsDownload download;
        download.startToFile(QUrl(c.address), file("out.bin"), c.maxBytes);
        ASSERT_TRUE(finish(download)) << c.name;
        EXPECT_FALSE(download.ok()) << c.name;
        EXPECT_FALSE(download.error().isEmpty()) << c.name;
        EXPECT_EQ(download.status(), c.status) << c.name;
        EXPECT_FALSE(fs::exists(scratch / "out.bin")) << c.name;
    }
    // Plain HTTP is refused before any connection is made.
    EXPECT_EQ(plain.connections, 0);
}

// A server that stalls at any point ends the download as a failure once nothing has arrived for
// the time-out: after its headers, in the TLS handshake, or on a port that never speaks TLS.
TEST_F(HttpsDownloadTest, AStallingServerTimesOut) {
    test::HttpsTestServer server(certificate);
    server.serve("/stall", {200, QByteArray(5000, 'x'), {}, 0}); // headers, then nothing
    QTcpServer silent; // takes the connection, says nothing
    silent.listen(QHostAddress::LocalHost, 0);
    QList<QTcpSocket*> kept;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection())
            kept << socket;
    });
    QTcpServer banner; // speaks something else and waits
    banner.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&banner, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = banner.nextPendingConnection())
            socket->write("SSH-2.0-OpenSSH_9.2\r\n");
    });
    using Limit = net::HttpsDownload::Limit;
    const struct {
        const char* name;
        QString address;
        Limit broken; // the banner may end in a failed handshake first
    } cases[] = {
        {"headers then silence", server.url("/stall"), Limit::Silence},
        {"no TLS answer", QStringLiteral("https://127.0.0.1:%1/a").arg(silent.serverPort()),
         Limit::Silence},
        {"another protocol", QStringLiteral("https://127.0.0.1:%1/a").arg(banner.serverPort()),
         Limit::None},
    };
    for (const auto& c : cases) {
        net::HttpsDownload download;
        download.setTimeout(300);
        download.startToFile(QUrl(c.address), file("out.bin"));
        ASSERT_TRUE(finish(download)) << c.name;
        EXPECT_FALSE(download.ok()) << c.name;
        EXPECT_FALSE(download.error().isEmpty()) << c.name;
        if (c.broken != Limit::None) {
            EXPECT_EQ(download.brokenLimit(), c.broken) << c.name;
        }
        EXPECT_FALSE(fs::exists(scratch / "out.bin")) << c.name;
    }
}

// A server that drips one byte at a time, each in time for the silence time-out, would hold a
// download for ever. It ends at the limit it breaks, which its message names: too few bytes in
// a window of time, or a download of known size that cannot be done by its deadline. One that
// keeps both limits finishes. (The limits are short here; a real download has minutes.)
TEST_F(HttpsDownloadTest, ACrawlingServerEndsAtTheLimitItBreaks) {
    using Limit = net::HttpsDownload::Limit;
    test::HttpsTestServer server(certificate);
    const QByteArray body(400, 'd');
    server.serve("/crawl", {200, body, {}, -1, 250}); // 4 bytes a second: 100 s for the body
    server.serve("/walk", {200, body, {}, -1, 40});   // 25 bytes a second: 16 s
    server.serve("/run", {200, body.left(60), {}, -1, 10});
    const struct {
        const char* name;
        const char* path;
        net::HttpsDownload::Limits limits;
        qint64 size;
        Limit broken;
        const char* message;
    } cases[] = {
        {"fewer bytes than the window needs",
         "/crawl",
         {3000, 10, 1500, 1, 0},
         0,
         Limit::Rate,
         "The download was too slow: "},
        {"a known size that cannot be done in time",
         "/walk",
         {3000, 10, 1500, 400, 500},
         400,
         Limit::Deadline,
         "The download could not finish in time: "},
        {"within both limits", "/run", {3000, 10, 1500, 20, 1000}, 60, Limit::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net::HttpsDownload download;
        download.setLimits(c.limits);
        QElapsedTimer clock;
        clock.start();
        download.startToFile(QUrl(server.url(c.path)), file("out.bin"), c.size);
        ASSERT_TRUE(finish(download));
        EXPECT_EQ(download.brokenLimit(), c.broken);
        if (c.broken == Limit::None) {
            EXPECT_TRUE(download.error().isEmpty()) << download.error().toStdString();
        } else {
            EXPECT_TRUE(download.error().startsWith(c.message)) << download.error().toStdString();
        }
        EXPECT_EQ(download.ok(), c.broken == Limit::None);
        EXPECT_EQ(fs::exists(scratch / "out.bin"), c.broken == Limit::None);
        // Long before the body could have come (its limit is 1.5 seconds).
        EXPECT_LT(clock.elapsed(), 10000);
        std::error_code ec;
        fs::remove(scratch / "out.bin", ec);
    }
}

TEST_F(HttpsDownloadTest, UntrustedCertificateIsRefused) {
    test::HttpsTestServer stranger(test::TestCertificate::make());
    stranger.serve("/a.txt", {200, "hello", {}, -1});
    net::HttpsDownload download;
    download.start(QUrl(stranger.url("/a.txt")));
    ASSERT_TRUE(finish(download));
    EXPECT_FALSE(download.ok());
    EXPECT_TRUE(download.body().isEmpty());
}

TEST_F(HttpsDownloadTest, NeverWritesOverAnExistingFileOrThroughALink) {
    test::HttpsTestServer server(certificate);
    server.serve("/a.txt", {200, "new", {}, -1});
    test::writeFile(scratch / "old.txt", "old");
    fs::create_symlink(scratch / "target.txt", scratch / "link.txt");
    for (const char* name : {"old.txt", "link.txt"}) {
        net::HttpsDownload download;
        download.startToFile(QUrl(server.url("/a.txt")), file(name));
        ASSERT_TRUE(finish(download)) << name;
        EXPECT_FALSE(download.ok()) << name;
    }
    EXPECT_EQ(test::readFile(scratch / "old.txt"), "old");
    EXPECT_FALSE(fs::exists(scratch / "target.txt"));
    EXPECT_TRUE(server.asked.isEmpty());
}

TEST_F(HttpsDownloadTest, AbortStopsARunningDownloadAndDeletesThePart) {
    test::HttpsTestServer server(certificate);
    server.serve("/slow", {200, QByteArray(1000000, 'x'), {}, 300000});
    net::HttpsDownload download;
    QSignalSpy finished(&download, &net::HttpsDownload::finished);
    QSignalSpy progress(&download, &net::HttpsDownload::progress);
    download.startToFile(QUrl(server.url("/slow")), file("slow.bin"));
    QElapsedTimer clock;
    clock.start();
    while (download.received() < 300000 && clock.elapsed() < 20000)
        progress.wait(200);
    ASSERT_EQ(download.received(), 300000);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().at(1).toLongLong(), 1000000);
    EXPECT_TRUE(fs::exists(scratch / "slow.bin"));
    download.abort();
    EXPECT_FALSE(download.running());
    EXPECT_FALSE(fs::exists(scratch / "slow.bin"));
    EXPECT_FALSE(finished.wait(300));
}

TEST(Signature, DigestsAndEd25519) {
    EXPECT_EQ(net::sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    test::TestSigner signer, other;
    const QByteArray message = "Vantrel\r\n3.1.0\r\n";
    const QByteArray signature = signer.sign(message);
    EXPECT_TRUE(net::verifyEd25519(signer.publicKey(), message, signature));
    QByteArray changed = message;
    changed[8] = '4';
    QByteArray flipped = signature;
    flipped[0] = static_cast<char>(flipped[0] ^ 1);
    EXPECT_FALSE(net::verifyEd25519(signer.publicKey(), changed, signature));
    EXPECT_FALSE(net::verifyEd25519(signer.publicKey(), message, flipped));
    EXPECT_FALSE(net::verifyEd25519(other.publicKey(), message, signature));
    EXPECT_FALSE(net::verifyEd25519(signer.publicKey(), message, signature.left(63)));
    EXPECT_FALSE(net::verifyEd25519(QByteArray(31, 'k'), message, signature));
}

} // namespace
