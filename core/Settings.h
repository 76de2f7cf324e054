#pragma once
// Addresses the program reaches on the network; settings of the settings file so that they can
// be changed without a new build (section "server").
#include <string>

namespace vantrel::settings {

// The maker's server, as "scheme://host[:port]"; error reports go to <server>/uploader.php.
std::string makerServer();
// The download page of a free PDF reader, offered when no program opens PDF files.
std::string pdfReaderPage();

} // namespace vantrel::settings
