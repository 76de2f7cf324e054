// Builds the user guide: make_guide SOURCE PICTURES_FOLDER OUTPUT [REGULAR_TTF BOLD_TTF]
// The build runs it; a fault in the text or a missing picture stops the build with its line.
#include "guide/GuideBook.h"
#include "guide/GuideSource.h"

#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::cerr << "usage: make_guide SOURCE PICTURES_FOLDER OUTPUT [REGULAR_TTF BOLD_TTF]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        vantrel::guide::BookOptions options;
        options.picturesFolder = argv[2];
        if (argc == 6) {
            options.regularFont = argv[4];
            options.boldFont = argv[5];
        }
        const vantrel::guide::BookResult result =
            vantrel::guide::writeBook(vantrel::guide::parse(text), options, argv[3]);
        std::cout << argv[3] << ": " << result.pages << " pages\n";
    } catch (const vantrel::guide::GuideError& e) {
        std::cerr << argv[1] << ":" << e.line() << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "make_guide: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
