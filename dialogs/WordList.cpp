#include "dialogs/WordList.h"

#include "platform/fs/AtomicFile.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vantrel::wordlist {

QString GetSoundCodeNumber(QChar letter) {
    switch (letter.unicode()) {
    case 'B':
    case 'F':
    case 'P':
    case 'V':
        return QStringLiteral("1");
    case 'C':
    case 'G':
    case 'J':
    case 'K':
    case 'Q':
    case 'S':
    case 'X':
    case 'Z':
        return QStringLiteral("2");
    case 'D':
    case 'T':
        return QStringLiteral("3");
    case 'L':
        return QStringLiteral("4");
    case 'M':
    case 'N':
        return QStringLiteral("5");
    case 'R':
        return QStringLiteral("6");
    default:
        return {};
    }
}

QString SoundEx(const QString& word) {
    if (word.isEmpty())
        return QStringLiteral("0000");
    QString code = word.left(1).toUpper();
    QString previous = GetSoundCodeNumber(code.at(0));
    for (qsizetype i = 1; i < word.size(); ++i) {
        QString digit = GetSoundCodeNumber(word.at(i).toUpper());
        if (!digit.isEmpty() && digit != previous)
            code += digit;
        previous = digit;
        if (code.size() >= 4)
            break; // the rest cannot change the first four characters
    }
    code.truncate(4);
    while (code.size() < 4)
        code += QLatin1Char('0');
    return code;
}

std::vector<QString> splitWords(std::string_view bytes) {
    const bool utf8 = text::isValidUtf8(bytes);
    auto decode = [&](std::string_view line) {
        std::string s = utf8 ? std::string(line) : text::cp1252ToUtf8(line);
        return QString::fromStdString(s);
    };
    std::vector<QString> words;
    for (std::string_view line : text::splitLines(bytes))
        words.push_back(decode(line));
    return words;
}

clsWordTree LoadWords(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("The word list " + path.string() + " cannot be opened");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("The word list " + path.string() + " cannot be read");
    clsWordTree tree;
    for (const QString& word : splitWords(bytes))
        tree.Add(SoundEx(word), word);
    return tree;
}

void appendWord(const std::filesystem::path& path, const QString& word) {
    // An append writes in place, so the atomic write's rule is asked here.
    if (const std::string refusal = files::replaceRefusal(path); !refusal.empty())
        throw WordListRefused(refusal);
    // The word is written in the encoding the file is read in, so that an older Windows-1252 list
    // does not become a mixture that reads back wrongly.
    // A last line that lacks its line end (a file edited by hand) is ended first, so that the
    // word does not join it.
    bool utf8 = true;
    bool ended = true;
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
            utf8 = text::isValidUtf8(bytes);
            ended = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
        }
    }
    const std::string line = (ended ? "" : "\r\n") +
                             (utf8 ? word.toStdString() : text::utf8ToCp1252(word.toStdString())) +
                             "\r\n";
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out)
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.close();
    if (!out)
        throw std::runtime_error("The word list " + path.string() + " cannot be written");
}

} // namespace vantrel::wordlist
