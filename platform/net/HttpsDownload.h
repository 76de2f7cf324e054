#pragma once
// The HTTP layer of the system's downloads: one GET of an https address, on the GUI thread, into
// memory or into a new file.
//
// Only https is spoken, with Qt's certificate checks: any other scheme is refused before a
// connection is made, and a redirect is followed only to another https address. The answer
// counts only with the status 200 and a non-empty body. The cache is never used. A download
// into a file creates the file (never over an existing one) and deletes it again on any failure
// or on abort, so no partial file is left.
//
// A download ends as a failure, naming the limit it broke, when it cannot finish: when nothing
// arrives for the silence time-out (while it connects, shakes hands or transfers), when fewer
// bytes than the slowest rate arrive in a window of time (a server that drips a byte now and
// then, each in time for the silence time-out), or, for a download of a known size, when it has
// not finished by its deadline: that size at an average rate, plus a grace time. A server that
// stalls or crawls never keeps anyone waiting for ever.
#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QFile;
class QTimer;
class QNetworkAccessManager;

namespace vantrel::net {

class HttpsDownload : public QObject {
    Q_OBJECT
public:
    explicit HttpsDownload(QObject* parent = nullptr);
    ~HttpsDownload() override;

    // Starts the download; returns at once. The answer is kept in memory (body()). An address
    // that is refused still ends with finished() (from the event loop), failed.
    // maxBytes > 0 ends the download as a failure as soon as more bytes arrive.
    // maxBytes is also the size that the deadline is reckoned from.
    void start(const QUrl& address, qint64 maxBytes = 0);
    // The same into a file that must not exist yet.
    void startToFile(const QUrl& address, const QString& path, qint64 maxBytes = 0);
    // Stops a running download without finished(); a partial file is deleted.
    void abort();
    // The limits of the next start (tests make them short).
    struct Limits {
        int silenceMs = 30000;        // the longest wait for the next bytes
        qint64 slowestRate = 1024;    // bytes a second, at least, in every window
        int windowMs = 60000;         // 0: no rate is asked
        qint64 averageRate = 8192;    // bytes a second over the whole of a download of known size
        int deadlineGraceMs = 120000; // added to the time of the size at the average rate
    };
    void setLimits(const Limits& limits) { limits_ = limits; }
    const Limits& limits() const { return limits_; }
    // How long a download may wait for its next bytes, from the next start on.
    void setTimeout(int milliseconds) { limits_.silenceMs = milliseconds; }
    static constexpr int defaultTimeoutMs = 30000;
    // Which limit ended the last download; None while it runs, after success and after any
    // other failure.
    enum class Limit { None, Silence, Rate, Deadline };
    Limit brokenLimit() const { return broken_; }

    // From the start until finished() or abort().
    bool running() const { return running_; }
    bool ok() const { return ok_; }
    int status() const { return status_; } // HTTP status, 0 without an answer
    QString error() const { return error_; }
    const QByteArray& body() const { return body_; }
    qint64 received() const { return received_; }
    QUrl address() const { return address_; }

    // True for an https address with a host.
    static bool isHttps(const QUrl& address);

signals:
    void progress(qint64 received, qint64 total); // total is -1 while unknown
    void finished();

private:
    void begin(const QUrl& address, qint64 maxBytes);
    // Ends a download that cannot start, from the event loop.
    void refuse(const QString& why);
    // Stops the running reply; done() then reports why.
    void stop(const QString& why, Limit limit = Limit::None);
    void startClocks();
    void stopClocks();
    void checkRate();
    void deadlinePassed();
    void redirected(const QUrl& target);
    void readyRead();
    void done();
    void removeFile();

    std::unique_ptr<QNetworkAccessManager> manager_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QFile> file_;
    QTimer* silence_ = nullptr;  // restarted by every byte that arrives
    QTimer* window_ = nullptr;   // the end of each window of the rate
    QTimer* deadline_ = nullptr; // the end of the time a download of known size may take
    Limits limits_;
    Limit broken_ = Limit::None;
    qint64 receivedAtWindow_ = 0; // received_ when the window began
    QUrl address_;
    QByteArray body_;
    QString error_;
    qint64 received_ = 0;
    qint64 maxBytes_ = 0;
    int status_ = 0;
    bool ok_ = false;
    bool running_ = false;
    QString stopped_; // why the download was stopped, empty while it runs
};

} // namespace vantrel::net
