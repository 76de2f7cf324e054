// Builds the user guide:
//   make_guide [--date-from FILE]... SOURCE PICTURES_FOLDER OUTPUT [REGULAR_TTF BOLD_TTF]
// The build runs it; a fault in the text or a missing picture stops the build with its line.
//
// The guide carries the date of its sources, not of the build, so that two builds of the same
// sources give the same file: SOURCE_DATE_EPOCH (seconds since 1970, UTC) when it is set, else
// the newest modification time of SOURCE and of each --date-from file. The pictures are not
// among them: they are made anew by every build.
#include "guide/GuideBook.h"
#include "guide/GuideSource.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::time_t newestOf(const std::vector<fs::path>& sources) {
    std::time_t newest = 0;
    for (const fs::path& source : sources) {
        const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(source));
        newest = std::max(newest, std::chrono::system_clock::to_time_t(
                                      std::chrono::time_point_cast<std::chrono::seconds>(written)));
    }
    return newest;
}

std::time_t guideDate(const std::vector<fs::path>& sources) {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch || !*epoch)
        return newestOf(sources);
    const std::string text = epoch;
    if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 12)
        throw std::runtime_error("SOURCE_DATE_EPOCH is no count of seconds: " + text);
    return static_cast<std::time_t>(std::stoll(text));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<fs::path> dateSources;
    while (args.size() >= 2 && args[0] == "--date-from") {
        dateSources.push_back(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 3 && args.size() != 5) {
        std::cerr << "usage: make_guide [--date-from FILE]... SOURCE PICTURES_FOLDER OUTPUT "
                     "[REGULAR_TTF BOLD_TTF]\n";
        return 2;
    }
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::cerr << args[0] << ": cannot be read\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        vantrel::guide::BookOptions options;
        options.picturesFolder = args[1];
        if (args.size() == 5) {
            options.regularFont = args[3];
            options.boldFont = args[4];
        }
        dateSources.push_back(args[0]);
        options.date = guideDate(dateSources);
        const vantrel::guide::BookResult result =
            vantrel::guide::writeBook(vantrel::guide::parse(text), options, args[2]);
        std::cout << args[2] << ": " << result.pages << " pages\n";
    } catch (const vantrel::guide::GuideError& e) {
        std::cerr << args[0] << ":" << e.line() << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "make_guide: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
