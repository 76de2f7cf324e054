// The error-report upload against a small HTTPS server on 127.0.0.1 that the test runs itself,
// with a certificate made for the test and trusted by it.
#include "CoreTestEnv.h"
#include "core/frmErrorReport.h"
#include "core/modXML.h"
#include "support/HttpsTestServer.h"

#include <QLabel>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>

using namespace vantrel;
using vantrel::test::CoreTest;

namespace {

// Made at the first call and kept for the rest of the process, so the servers of all tests present
// the same certificate and trust() runs once.
const test::TestCertificate& certificate() {
    static const test::TestCertificate made = [] {
        test::TestCertificate c = test::TestCertificate::make();
        c.trust();
        return c;
    }();
    return made;
}

// Answers every request with a fixed status and keeps what it received; `tls` false makes it a
// plain HTTP server.
class LocalServer {
public:
    explicit LocalServer(int status, QByteArray body = "OK", bool tls = true)
        : status_(status), body_(body), tls_(tls) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certificate().certificatePem));
        configuration.setPrivateKey(QSslKey(certificate().keyPem, QSsl::Ec));
        // Concerns the server's side alone: it asks the client for no certificate. The client
        // still checks the one presented here.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        if (tls)
            server_.setSslConfiguration(configuration);
        // QSslServer is a QTcpServer, so the code below serves both kinds. Both objects exist in
        // each LocalServer, but one of them listens.
        QTcpServer& listening = tls ? static_cast<QTcpServer&>(server_) : plain_;
        // Port 0 lets the system choose a free port, which serverPort() gives afterwards; tests
        // can then run side by side without clashing.
        listening.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&listening, &QTcpServer::pendingConnectionAvailable, [this, &listening] {
            while (QTcpSocket* socket = listening.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { read(socket); });
            }
        });
        port_ = listening.serverPort();
    }
    std::string address() const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
    }
    // Everything received over all connections, headers and body, in order of arrival. It is not
    // cleared between requests, so a test that looks at it should send one.
    QByteArray request;
    int connections = 0;

private:
    // Runs each time bytes arrive and returns until the request is whole. With the headers ending
    // at byte 200 and a Content-Length of 50, it answers once 200 + 4 + 50 = 254 bytes are there;
    // the 4 are the blank line's "\r\n\r\n". Answering earlier would close the connection while
    // the client is still sending.
    void read(QTcpSocket* socket) {
        request += socket->readAll();
        int headerEnd = request.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Header names may come in any case, so the search runs on a lower-case copy and the
        // stored request keeps its spelling.
        QByteArray headers = request.left(headerEnd).toLower();
        int at = headers.indexOf("content-length:");
        qint64 length = 0;
        if (at >= 0)
            length =
                headers.mid(at + 15, headers.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        if (request.size() < headerEnd + 4 + length)
            return;
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status_) + " Status\r\n" +
                           "Content-Length: " + QByteArray::number(body_.size()) +
                           "\r\nConnection: close\r\n\r\n" + body_;
        socket->write(reply);
        // write() just queues the reply; disconnectFromHost() closes the socket after the queued
        // bytes have gone out.
        socket->disconnectFromHost();
    }

    QSslServer server_;
    QTcpServer plain_;
    int status_;
    QByteArray body_;
    bool tls_;
    quint16 port_ = 0;
};

} // namespace

class Upload : public CoreTest {};

TEST_F(Upload, SendsFilesAsUfileFormFieldToUploader) {
    LocalServer server(200);
    test::writeFile(home / "bugrep.txt", "what happened");
    test::writeFile(home / "errxml.vtl", "<Document/>");
    // The server lives in this same thread, so it can answer because uploadReport lets Qt events
    // run while it waits. A wait that blocked the event loop would leave the request unanswered.
    general::UploadResult result =
        general::uploadReport(server.address(), {home / "bugrep.txt", home / "errxml.vtl"}, 20000);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "OK");
    const QByteArray& request = server.request;
    EXPECT_TRUE(request.startsWith("POST /uploader.php HTTP/1.1\r\n"))
        << request.left(80).toStdString();
    EXPECT_TRUE(request.toLower().contains("content-type: multipart/form-data; boundary="));
    // Both files go under the same field name; the brackets are the PHP form for receiving them as
    // a list.
    EXPECT_EQ(request.count("name=\"ufile[]\""), 2);
    EXPECT_TRUE(request.contains("filename=\"bugrep.txt\""));
    EXPECT_TRUE(request.contains("what happened"));
    EXPECT_TRUE(request.contains("<Document/>"));
}

TEST_F(Upload, ServerErrorAndNoServerAreFailures) {
    LocalServer server(500, "<error>disk full</error>");
    test::writeFile(home / "a.txt", "a");
    general::UploadResult failed = general::uploadReport(server.address(), {home / "a.txt"}, 20000);
    EXPECT_FALSE(failed.ok);
    // The status of a refused upload is kept, which sets it apart from the case below, where no
    // reply came and the status stays 0.
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.error.empty());

    // Listening and closing again yields a port number on which nothing answers, so the connection
    // fails.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    std::string address = "https://127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    general::UploadResult none = general::uploadReport(address, {home / "a.txt"}, 20000);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.status, 0);

    EXPECT_FALSE(general::uploadReport("file:///etc", {home / "a.txt"}).ok);
}

TEST_F(Upload, ReportAnsweredSendGoesToTheConfiguredServer) {
    LocalServer server(200);
    // Stored with a trailing slash, to see that an address written that way still reaches the
    // server.
    ASSERT_TRUE(modXML::saveSettingXML("server", "address", 0, server.address() + "/"));
    // Takes the place of the report window: true means send, and the text is what the user wrote.
    general::errorHooks().askReport = [](const general::ErrorReport&) {
        return general::ReportAnswer{true, "I pressed print"};
    };
    general::reportError(general::ErrorInfo{6, "Overflow"}, "Vantrel.modTest.a", 3);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Thank you. The error report was sent.");
    // The user's words and the log file must both travel in the upload.
    EXPECT_TRUE(server.request.contains("I pressed print"));
    EXPECT_TRUE(server.request.contains("filename=\"Log.txt\""));
}

TEST_F(Upload, FailedUploadIsToldAndTheReplyKept) {
    LocalServer server(403, "<denied/>");
    ASSERT_TRUE(modXML::saveSettingXML("server", "address", 0, server.address()));
    general::errorHooks().askReport = [](const general::ErrorReport&) {
        return general::ReportAnswer{true, ""};
    };
    // A failed upload must not throw out of the error reporting itself; the user gets one message
    // and the server's reply is kept in a file.
    EXPECT_NO_THROW(
        general::reportError(general::ErrorInfo{6, "Overflow"}, "Vantrel.modTest.a", 3));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("could not be sent"), std::string::npos);
    EXPECT_EQ(test::readFile(folders::programFolder() / "uploadError.xml"), "<denied/>");
}

// The report holds the user's texts and paths: a plain http address is refused before any
// connection, and a server that answers without end is cut off.
TEST_F(Upload, PlainHttpIsRefusedAndALongReplyIsCutOff) {
    test::writeFile(home / "a.txt", "a");
    LocalServer plain(200, "OK", false);
    general::UploadResult refused = general::uploadReport(plain.address(), {home / "a.txt"}, 20000);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("https"), std::string::npos) << refused.error;
    // The count shows that no connection was opened at all, which an empty request alone would not
    // prove.
    EXPECT_EQ(plain.connections, 0);
    EXPECT_TRUE(plain.request.isEmpty());

    // Four times the limit, so the reply must be cut while it is still arriving. The upload then
    // counts as failed although the status was 200, and the part kept stays within the limit.
    LocalServer flood(200, QByteArray(4 * general::uploadReplyLimit, 'x'));
    general::UploadResult cut = general::uploadReport(flood.address(), {home / "a.txt"}, 20000);
    EXPECT_FALSE(cut.ok);
    EXPECT_LE(qint64(cut.body.size()), general::uploadReplyLimit);
    EXPECT_NE(cut.error.find("longer"), std::string::npos) << cut.error;
}

// The window names every file that Send uploads, with what it holds, before anything is sent.
TEST_F(Upload, TheReportWindowListsWhatIsSent) {
    std::filesystem::create_directories(folders::templatesFolder());
    general::ErrorReport report;
    report.error = {5, "Invalid procedure call"};
    report.source = "Vantrel.modTest.a";
    // Three files are given but four names are looked for below: the window has to add one by
    // itself.
    report.files = {folders::errorCopyFile(), folders::templatesFolder() / "Boring Log.tpl",
                    folders::errorLogFile()};
    frmErrorReport window(report);
    auto* files = window.findChild<QLabel*>("lblFiles");
    ASSERT_TRUE(files);
    const std::string text = files->text().toStdString();
    // Each search starts at the hit before, so the names must appear in this order. After a miss
    // the position stays, and the remaining names are still checked.
    size_t at = 0;
    for (const char* name : {"bugrep.txt", "errxml.vtl", "Boring Log.tpl", "Log.txt"}) {
        const size_t found = text.find(name, at);
        EXPECT_NE(found, std::string::npos) << name << " in " << text;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_NE(text.find("holds none of your logs"), std::string::npos) << text;
    EXPECT_NE(text.find("full paths"), std::string::npos) << text;
    EXPECT_NE(text.find("https://"), std::string::npos) << text;
    window.show();
    // The picture is for looking at; no check depends on it.
    const std::filesystem::path shots = std::filesystem::path(VANTREL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    window.grab().save(QString::fromStdString((shots / "frmErrorReport.png").string()));
}
