#pragma once
// A small HTTPS server on 127.0.0.1 for the tests of downloads, with a self-signed certificate
// made on the spot (libcrypto) that the test process trusts, and an Ed25519 key pair for signing
// what it serves. Header-only: only test folders that link Qt Network and libcrypto include it.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace vantrel::test {

namespace detail {

inline QByteArray bioText(BIO* bio) {
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<int>(size));
}

} // namespace detail

// A P-256 key and a self-signed certificate for 127.0.0.1 (PEM).
struct TestCertificate {
    QByteArray keyPem, certificatePem;

    static TestCertificate make() {
        TestCertificate made;
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        X509* cert = X509_new();
        if (!key || !cert)
            throw std::runtime_error("no test key");
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Each certificate a name of its own: a trust store finds an issuer by its name, so two
        // trusted test certificates of one name would stand for each other.
        static int count = 0;
        const std::string unit = "test " + std::to_string(reinterpret_cast<std::uintptr_t>(key)) +
                                 " " + std::to_string(++count);
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(unit.c_str()), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert, key, EVP_sha256());
        BIO* keyBio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
        made.keyPem = detail::bioText(keyBio);
        BIO_free(keyBio);
        BIO* certBio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(certBio, cert);
        made.certificatePem = detail::bioText(certBio);
        BIO_free(certBio);
        X509_free(cert);
        EVP_PKEY_free(key);
        return made;
    }

    // Adds the certificate to the authorities that every TLS connection of this process trusts;
    // the system's own authorities stay.
    void trust() const {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(QSslCertificate(certificatePem));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
};

// An Ed25519 key pair: signs like the maker signs the update information.
class TestSigner {
public:
    TestSigner() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {}
    QByteArray publicKey() const {
        unsigned char raw[32];
        size_t size = sizeof raw;
        EVP_PKEY_get_raw_public_key(key_.get(), raw, &size);
        return QByteArray(reinterpret_cast<const char*>(raw), static_cast<int>(size));
    }
    QByteArray sign(const QByteArray& message) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
        unsigned char signature[64];
        size_t size = sizeof signature;
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key_.get());
        EVP_DigestSign(ctx.get(), signature, &size,
                       reinterpret_cast<const unsigned char*>(message.constData()),
                       static_cast<size_t>(message.size()));
        return QByteArray(reinterpret_cast<const char*>(signature), static_cast<int>(size));
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

// One answer of the server.
struct TestResponse {
    int status = 200;
    QByteArray body;
    QByteArray location; // a redirect's target
    // Only this many bytes of the body are sent (the Content-Length still names the whole body),
    // then the connection stays open: a download that is still running. -1 sends everything.
    qint64 sendOnly = -1;
    // > 0: the body is sent one byte every this many milliseconds (a server that crawls).
    int dripMs = 0;
};

// Serves the paths it was given over TLS (or plain HTTP with `tls` false) on 127.0.0.1; every
// other path is a 404. Keeps the paths it was asked for.
class HttpsTestServer {
public:
    explicit HttpsTestServer(const TestCertificate& certificate, bool tls = true) {
        if (tls) {
            auto* server = new QSslServer;
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificate(QSslCertificate(certificate.certificatePem));
            configuration.setPrivateKey(QSslKey(certificate.keyPem, QSsl::Ec));
            configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
            server->setSslConfiguration(configuration);
            server_.reset(server);
        } else {
            server_ = std::make_unique<QTcpServer>();
        }
        server_->listen(QHostAddress::LocalHost, 0);
        QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString address() const {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(dynamic_cast<QSslServer*>(server_.get()) ? "https" : "http")
            .arg(server_->serverPort());
    }
    QString url(const QString& path) const { return address() + path; }
    void serve(const QString& path, TestResponse response) { routes_[path] = response; }

    QStringList asked;   // the paths of the requests, in order
    int connections = 0; // connections accepted (after the handshake)

private:
    void read(QTcpSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
        const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
        pending_.remove(socket);
        asked << path;
        const TestResponse response =
            routes_.value(path, TestResponse{404, "<html>Not Found</html>", {}, -1});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
        if (!response.location.isEmpty())
            head += "Location: " + response.location + "\r\n";
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        head += response.sendOnly < 0 ? "Connection: close\r\n\r\n" : "\r\n";
        socket->write(head);
        if (response.dripMs > 0) {
            auto* drip = new QTimer(socket); // goes with the connection
            QObject::connect(drip, &QTimer::timeout, socket,
                             [socket, drip, body = response.body, at = qsizetype(0)]() mutable {
                                 if (at < body.size())
                                     socket->write(body.mid(at++, 1));
                                 else
                                     drip->stop();
                             });
            drip->start(response.dripMs);
        } else if (response.sendOnly < 0) {
            socket->write(response.body);
            socket->disconnectFromHost();
        } else {
            socket->write(response.body.left(response.sendOnly));
            socket->flush();
        }
    }

    std::unique_ptr<QTcpServer> server_;
    QMap<QString, TestResponse> routes_;
    QMap<QTcpSocket*, QByteArray> pending_;
};

} // namespace vantrel::test
