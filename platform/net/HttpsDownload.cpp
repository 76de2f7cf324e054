/*
 * Runs one GET at a time and ends it with finished(), whether it succeeded, failed or was refused.
 * begin() resets the state and sends the request, readyRead() moves the bytes to file_ or body_,
 * and done() settles the result. A failure found midway goes through stop(), which keeps its
 * reason in stopped_ and aborts the reply so that done() reports it. reply_ is set only while a
 * transfer runs; readyRead(), redirected() and done() return when it is null. abort() ends
 * silently, and both start functions call it first.
 */
#include "platform/net/HttpsDownload.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace vantrel::net {

namespace {

int seconds(qint64 milliseconds) {
    // Rounds up, so 1500 ms reads as 2 seconds and a short limit never as 0.
    return static_cast<int>((milliseconds + 999) / 1000);
}

} // namespace

HttpsDownload::HttpsDownload(QObject* parent)
    : QObject(parent), manager_(std::make_unique<QNetworkAccessManager>()),
      silence_(new QTimer(this)), window_(new QTimer(this)), deadline_(new QTimer(this)) {
    // These two fire once; window_ keeps repeating, as each window is judged on its own.
    silence_->setSingleShot(true);
    deadline_->setSingleShot(true);
    connect(silence_, &QTimer::timeout, this, [this] {
        stop(QStringLiteral("The server did not answer within %1 seconds.")
                 .arg(seconds(limits_.silenceMs)),
             Limit::Silence);
    });
    connect(window_, &QTimer::timeout, this, &HttpsDownload::checkRate);
    connect(deadline_, &QTimer::timeout, this, &HttpsDownload::deadlinePassed);
}

void HttpsDownload::startClocks() {
    // Runs from the request on, so connecting and the handshake count as silence too.
    silence_->start(limits_.silenceMs);
    receivedAtWindow_ = 0;
    if (limits_.windowMs > 0 && limits_.slowestRate > 0)
        window_->start(limits_.windowMs);
    if (maxBytes_ > 0 && limits_.averageRate > 0) {
        // 8192000 bytes at 8192 a second take 1000000 ms; with the default grace the deadline is
        // 1120000 ms. Multiplying first keeps the fraction of a second.
        const qint64 ms = limits_.deadlineGraceMs + maxBytes_ * 1000 / limits_.averageRate;
        deadline_->start(std::chrono::milliseconds(ms));
    }
}

void HttpsDownload::stopClocks() {
    silence_->stop();
    window_->stop();
    deadline_->stop();
}

void HttpsDownload::checkRate() {
    const qint64 arrived = received_ - receivedAtWindow_;
    receivedAtWindow_ = received_;
    // By default 1024 * 60000 / 1000 = 61440 bytes a window; exactly that many still pass.
    const qint64 needed = limits_.slowestRate * limits_.windowMs / 1000;
    if (arrived < needed)
        stop(QStringLiteral("The download was too slow: %1 bytes in %2 seconds (%3 bytes a second "
                            "at least).")
                 .arg(arrived)
                 .arg(seconds(limits_.windowMs))
                 .arg(limits_.slowestRate),
             Limit::Rate);
}

void HttpsDownload::deadlinePassed() {
    stop(QStringLiteral("The download could not finish in time: %1 of %2 bytes in %3 seconds.")
             .arg(received_)
             .arg(maxBytes_)
             .arg(seconds(deadline_->intervalAsDuration().count())),
         Limit::Deadline);
}

HttpsDownload::~HttpsDownload() {
    abort();
}

bool HttpsDownload::isHttps(const QUrl& address) {
    return address.isValid() && address.scheme().compare("https", Qt::CaseInsensitive) == 0 &&
           !address.host().isEmpty();
}

void HttpsDownload::start(const QUrl& address, qint64 maxBytes) {
    abort();
    begin(address, maxBytes);
}

void HttpsDownload::startToFile(const QUrl& address, const QString& path, qint64 maxBytes) {
    abort();
    if (!isHttps(address)) {
        begin(address, maxBytes); // refused there, before a file exists
        return;
    }
    auto file = std::make_unique<QFile>(path);
    // NewOnly creates the file or fails: an existing file, or a link planted at the path, is
    // never written through.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // begin() is not reached on this path, so the fields that refuse() checks later, running_
        // and address_, are set here.
        running_ = true;
        broken_ = Limit::None;
        address_ = address;
        refuse(
            QStringLiteral("The file %1 could not be created: %2").arg(path, file->errorString()));
        return;
    }
    // Narrowed to the owner before the request is sent, so no content arrives under wider
    // permissions.
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file_ = std::move(file);
    begin(address, maxBytes);
}

void HttpsDownload::begin(const QUrl& address, qint64 maxBytes) {
    running_ = true;
    address_ = address;
    body_.clear();
    error_.clear();
    stopped_.clear();
    received_ = 0;
    maxBytes_ = maxBytes;
    broken_ = Limit::None;
    status_ = 0;
    ok_ = false;
    if (!isHttps(address)) {
        removeFile();
        refuse(QStringLiteral("Only secure (https) addresses are used: %1")
                   .arg(address.toDisplayString()));
        return;
    }
    QNetworkRequest request(address);
    // With this policy Qt holds each redirect until redirectAllowed is emitted, which leaves the
    // decision to redirected().
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    startClocks();
    connect(reply, &QNetworkReply::readyRead, this, &HttpsDownload::readyRead);
    connect(reply, &QNetworkReply::redirected, this, &HttpsDownload::redirected);
    connect(reply, &QNetworkReply::finished, this, &HttpsDownload::done);
}

void HttpsDownload::refuse(const QString& why) {
    error_ = why;
    ok_ = false;
    // Deferred so that start() returns before finished() is emitted. With `this` as context the
    // call is dropped if the object is gone by then.
    QTimer::singleShot(0, this, [this, address = address_] {
        // A download started meanwhile has its own ending.
        if (!reply_ && running_ && address_ == address) {
            // Cleared before the signal, so a slot may start the next download.
            running_ = false;
            emit finished();
        }
    });
}

void HttpsDownload::redirected(const QUrl& target) {
    if (!reply_)
        return;
    if (isHttps(target))
        emit reply_->redirectAllowed();
    else
        stop(QStringLiteral("The server sent the download to an address that is not secure: %1")
                 .arg(target.toDisplayString()));
}

void HttpsDownload::stop(const QString& why, Limit limit) {
    // The first reason wins: a later stop, or the error the abort itself causes, does not replace
    // it.
    if (stopped_.isEmpty()) {
        stopped_ = why;
        broken_ = limit;
    }
    if (reply_)
        reply_->abort(); // finishes the reply, which reaches done()
}

void HttpsDownload::readyRead() {
    if (!reply_ || !stopped_.isEmpty())
        return;
    const QByteArray data = reply_->readAll();
    // An empty read is no sign of life, so it does not restart the silence timer.
    if (data.isEmpty())
        return;
    silence_->start(limits_.silenceMs);
    received_ += data.size();
    // Checked before the bytes are stored, so the piece that passes the limit is not kept. Exactly
    // maxBytes_ is allowed.
    if (maxBytes_ > 0 && received_ > maxBytes_) {
        stop(QStringLiteral("The server sent more than the %1 bytes expected.").arg(maxBytes_));
        return;
    }
    if (file_) {
        if (file_->write(data) != data.size())
            stop(QStringLiteral("The file %1 could not be written: %2")
                     .arg(file_->fileName(), file_->errorString()));
    } else {
        body_ += data;
    }
    // Reported with every piece: Qt's own progress signal is held back in its first moments.
    if (stopped_.isEmpty()) {
        // After a failed write stop() may already have led through done() and cleared reply_; the
        // test of stopped_ keeps this line from using it.
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        emit progress(received_, length.isValid() ? length.toLongLong() : -1);
    }
}

void HttpsDownload::done() {
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    // Stopped twice: the last readyRead() restarts the silence timer when it finds bytes, and that
    // timer must not fire after the end.
    stopClocks();
    if (stopped_.isEmpty())
        readyRead(); // whatever is left
    stopClocks();
    status_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // stopped_ comes first, because an aborted reply carries an error of its own that would hide
    // the real reason.
    if (!stopped_.isEmpty())
        error_ = stopped_;
    else if (reply->error() != QNetworkReply::NoError)
        error_ = reply->errorString();
    else if (status_ != 200)
        error_ = QStringLiteral("The server answered with status %1.").arg(status_);
    else if (received_ == 0)
        error_ = QStringLiteral("The server sent nothing.");
    // QFile buffers its writes, so a full disk may show only here, and it must show before the
    // download counts as ok.
    if (file_ && error_.isEmpty() && !file_->flush())
        error_ = QStringLiteral("The file %1 could not be written: %2")
                     .arg(file_->fileName(), file_->errorString());
    ok_ = error_.isEmpty();
    if (file_) {
        file_->close();
        if (!ok_)
            removeFile();
        file_.reset();
    }
    // The state is settled before finished(), so a slot may start another download. The reply is
    // deleted later because this runs inside its own signal.
    reply_ = nullptr;
    reply->deleteLater();
    running_ = false;
    emit finished();
}

void HttpsDownload::abort() {
    running_ = false;
    stopClocks();
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        // Disconnected before the abort, which would otherwise emit the reply's finished signal
        // and reach done().
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    // After a success file_ is already empty, so a complete file stays.
    removeFile();
}

void HttpsDownload::removeFile() {
    if (!file_)
        return;
    file_->close();
    file_->remove();
    file_.reset();
}

} // namespace vantrel::net
