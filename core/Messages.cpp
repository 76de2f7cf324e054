#include "core/Messages.h"

#include "platform/ui/Messages.h"

namespace vantrel::messages {

Script& script() {
    static Script s;
    return s;
}

namespace {

ui::MessageIcon iconOf(Icon icon) {
    switch (icon) {
    case Information:
        return ui::MessageIcon::Information;
    case Warning:
        return ui::MessageIcon::Warning;
    case Question:
        return ui::MessageIcon::Question;
    default:
        return ui::MessageIcon::Critical;
    }
}

} // namespace

void show(Icon icon, const std::string& title, const std::string& text, QWidget* parent) {
    if (script().active) {
        script().shown.push_back(text);
        return;
    }
    ui::Messages::show(text, ui::MessageButtons::Ok, iconOf(icon), title, 0, parent);
}

int custom(const std::string& title, const std::string& text,
           const std::vector<std::string>& captions, QWidget* parent) {
    const int count = captions.empty() ? 1 : static_cast<int>(captions.size());
    if (script().active) {
        script().shown.push_back(text);
        if (script().answers.empty())
            return count - 1;
        int answer = script().answers.front();
        script().answers.pop_front();
        return answer;
    }
    return ui::Messages::custom(text, title, captions, 1, ui::MessageIcon::Question, parent) - 1;
}

} // namespace vantrel::messages
