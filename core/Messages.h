#pragma once
// OLD INTERFACE, kept only until its last users move to the message service of
// platform/ui/Messages.h (ui::Messages, ui::MessageScript), which every message goes through.
// Do not use it in new code. It still shows real message boxes (also offscreen), which the
// tests of its users catch.
#include <deque>
#include <string>
#include <vector>

class QWidget;

namespace vantrel::messages {

enum Icon { Information, Warning, Question, Critical };

void show(Icon icon, const std::string& title, const std::string& text, QWidget* parent = nullptr);
// Buttons captioned in order; returns the 0-based index pressed (the last one when closed).
int custom(const std::string& title, const std::string& text,
           const std::vector<std::string>& captions, QWidget* parent = nullptr);

// Tests answer by script: while active, nothing is shown; the texts are recorded and custom()
// takes its answers from the front of the queue (the last button when it is empty).
struct Script {
    bool active = false;
    std::deque<int> answers;
    std::vector<std::string> shown;
};
Script& script();

} // namespace vantrel::messages
