#pragma once
// The splash message shown while a window is made, a file is read or a log is printed.
#include <memory>
#include <string>

class QWidget;

namespace vantrel {

class clsSplashMessage {
public:
    clsSplashMessage();
    ~clsSplashMessage();
    clsSplashMessage(const clsSplashMessage&) = delete;
    clsSplashMessage& operator=(const clsSplashMessage&) = delete;

    // Shows the window, centred, with the message and lets it paint before returning.
    void show(const std::string& message);
    void hide();

    bool isVisible() const;
    std::string message() const;
    QWidget* window() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace vantrel
