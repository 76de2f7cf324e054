// The error-report upload against a small HTTP server on 127.0.0.1 that the test runs itself.
#include "CoreTestEnv.h"
#include "core/modXML.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace vantrel;
using vantrel::test::CoreTest;

namespace {

// Answers every request with a fixed status and keeps what it received.
class LocalServer {
public:
    explicit LocalServer(int status, QByteArray body = "OK") : status_(status), body_(body) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { read(socket); });
        });
    }
    std::string address() const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort());
    }
    QByteArray request;

private:
    void read(QTcpSocket* socket) {
        request += socket->readAll();
        int headerEnd = request.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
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
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    int status_;
    QByteArray body_;
};

} // namespace

class Upload : public CoreTest {};

TEST_F(Upload, SendsFilesAsUfileFormFieldToUploader) {
    LocalServer server(200);
    test::writeFile(home / "bugrep.txt", "what happened");
    test::writeFile(home / "errxml.vtl", "<Document/>");
    general::UploadResult result =
        general::uploadReport(server.address(), {home / "bugrep.txt", home / "errxml.vtl"}, 20000);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "OK");
    const QByteArray& request = server.request;
    EXPECT_TRUE(request.startsWith("POST /uploader.php HTTP/1.1\r\n"))
        << request.left(80).toStdString();
    EXPECT_TRUE(request.toLower().contains("content-type: multipart/form-data; boundary="));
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
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.error.empty());

    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    std::string address = "http://127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    general::UploadResult none = general::uploadReport(address, {home / "a.txt"}, 20000);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.status, 0);

    EXPECT_FALSE(general::uploadReport("file:///etc", {home / "a.txt"}).ok);
}

TEST_F(Upload, ReportAnsweredSendGoesToTheConfiguredServer) {
    LocalServer server(200);
    ASSERT_TRUE(modXML::saveSettingXML("server", "address", 0, server.address() + "/"));
    general::errorHooks().askReport = [](const general::ErrorReport&) {
        return general::ReportAnswer{true, "I pressed print"};
    };
    general::reportError(general::ErrorInfo{6, "Overflow"}, "Vantrel.modTest.a", 3);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Thank you. The error report was sent.");
    EXPECT_TRUE(server.request.contains("I pressed print"));
    EXPECT_TRUE(server.request.contains("filename=\"Log.txt\""));
}

TEST_F(Upload, FailedUploadIsToldAndTheReplyKept) {
    LocalServer server(403, "<denied/>");
    ASSERT_TRUE(modXML::saveSettingXML("server", "address", 0, server.address()));
    general::errorHooks().askReport = [](const general::ErrorReport&) {
        return general::ReportAnswer{true, ""};
    };
    EXPECT_NO_THROW(
        general::reportError(general::ErrorInfo{6, "Overflow"}, "Vantrel.modTest.a", 3));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("could not be sent"), std::string::npos);
    EXPECT_EQ(test::readFile(folders::programFolder() / "uploadError.xml"), "<denied/>");
}
