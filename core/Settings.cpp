/*
 * Reads server addresses from the settings, trimming the first value found and using the built-in
 * address when that leaves nothing.
 */
#include "core/Settings.h"

#include "core/Strings.h"
#include "core/modXML.h"

namespace vantrel::settings {

namespace {

std::string setting(const char* key, const char* fallback) {
    auto values = modXML::getSettingXML("server", key, fallback);
    std::string value = values.empty() ? std::string() : Strings::trim(values.front());
    return value.empty() ? std::string(fallback) : value;
}

} // namespace

std::string makerServer() {
    std::string server = setting("address", "https://www.vantrel.example");
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    return server;
}

std::string pdfReaderPage() {
    return setting("pdfreader", "https://okular.kde.org/download/");
}

} // namespace vantrel::settings
