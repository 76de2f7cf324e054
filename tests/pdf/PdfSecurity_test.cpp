// MD5 and RC4 against their published vectors, and the standard security handler against qpdf,
// which must open, check and decrypt what the writer protects.
#include "PdfTestWriter.h"
#include "pdf/Md5.h"
#include "pdf/Rc4Cipher.h"

#include <gtest/gtest.h>

#include <random>

namespace vantrel::test {
namespace {

std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    // Bytes are read as unsigned char, since a negative char would index before the digits. 0xd4
    // gives 'd' (13) and then '4'.
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// Takes two digits at a time, so a lone last digit is dropped; std::stoi throws if a pair does not
// start with a hex digit.
std::string unhex(std::string_view digits) {
    std::string out;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16));
    return out;
}

TEST(Md5, Rfc1321Suite) {
    struct Case {
        std::string in, digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex(Md5::digest(c.in)), c.digest) << '"' << c.in << '"';
}

TEST(Md5, PiecesOfAnyLengthAgreeWithMd5sum) {
    if (!needTool("md5sum"))
        return;
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(5);
    // 1,000,003 is 64 * 15,625 + 3, so the message ends in a partial MD5 block.
    std::string data(1'000'003, '\0');
    for (char& c : data)
        c = static_cast<char>(gen() & 0xFF);
    ScratchDir dir;
    writeFile(dir / "data", data);
    std::string want = runTool({"md5sum", (dir / "data").string()}).out.substr(0, 32);
    Md5 h;
    // Piece lengths run 1, 4, 13, 40, 121, 165, 98 and so on, staying within 1 to 199, so updates
    // start and end at many offsets within a 64-byte block. The step adds the old piece to at
    // before computing the next one; substr shortens the last piece to what is left.
    for (size_t at = 0, piece = 1; at < data.size(); at += piece, piece = piece * 3 % 199 + 1)
        h.update(std::string_view(data).substr(at, piece));
    EXPECT_EQ(hex(h.finish()), want);
}

TEST(Rc4Cipher, PublishedKeystreams) {
    struct Case {
        std::string key, plain, cipher;
    } cases[] = {
        // RFC 6229, 40-bit and 128-bit keys, the first 32 bytes of keystream.
        {unhex("0102030405"), std::string(32, '\0'),
         "b2396305f03dc027ccc3524a0a1118a86982944f18fc82d589c403a47a0d0919"},
        {unhex("0102030405060708090a0b0c0d0e0f10"), std::string(32, '\0'),
         "9ac7cc9a609d1ef7b2932899cde41b975248c4959014126a6e8a84f11d1a9e1c"},
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
    };
    // RC4 XORs its keystream with the text, so the cases with 32 zero bytes as plain text yield
    // the keystream itself.
    for (const Case& c : cases)
        EXPECT_EQ(hex(Rc4Cipher::crypt(c.key, c.plain)), c.cipher) << hex(c.key);
    // A copy taken after the key schedule starts the keystream again.
    Rc4Cipher scheduled("Key");
    Rc4Cipher copy = scheduled;
    std::string a = "Plaintext", b = "Plaintext";
    // apply works in place and advances the object's state. If the two objects shared that state,
    // b would be encrypted with keystream bytes 10 to 18 instead of 1 to 9 and would differ from
    // a.
    scheduled.apply(a);
    copy.apply(b);
    EXPECT_EQ(a, b);
}

// The settings a test may vary when it asks writeDocument for a protected file. The default user
// password must stay in step with the --password=user arguments in the qpdf calls.
struct Protected {
    int permissions = 20;
    std::string owner = "owner", user = "user";
    int filters = 0;
};

// Writes the same one-page log sheet each time, so two files with equal titles differ only through
// protection and filters. A null protection gives a plain, unfiltered file. The title is passed as
// the author too, which the text string test relies on.
std::string writeDocument(const ScratchDir& dir, const std::string& name,
                          const Protected* protection, const std::string& title = "Boring B-7") {
    PdfWriter w;
    w.SetScale(ScaleInch);
    w.SetPaperSize(8);
    w.SetMargins(0.5f, 0.5f, 0.5f, 0.5f, true);
    w.SetDocProperty(title, "", title);
    if (protection) {
        w.SetCompression(protection->filters);
        w.SetProtection(protection->permissions, protection->owner, protection->user);
    }
    std::string path = (dir / name).string();
    w.BeginDoc(path);
    w.BeginPage();
    drawLogSheet(w);
    w.EndDoc();
    return path;
}

TEST(PdfProtection, RevisionKeyLengthAndPermissionsAsQpdfReadsThem) {
    if (!needTool("qpdf"))
        return;
    struct Case {
        // Bit 4096 selects the 128-bit handler; the lower bits are permissions added to a base of
        // bits that are set anyway. For 40 bits, /P is -64 + 20 = -44. For 128 bits the base is
        // -3904, so 4096 alone gives -3904 and 7996, which adds 3900, gives -4.
        int flags;
        const char* revision;
        const char* bits;
        const char* permissions;
        const char* header;
        // /Length is written only for the 128-bit key, because 40 is the PDF format's default.
        const char* dictionaryEnd;
    } cases[] = {
        {20, "\"R\": 2", "\"bits\": 40", "\"P\": -44", "%PDF-1.3", "/V 1 /R 2 >>"},
        {4096, "\"R\": 3", "\"bits\": 128", "\"P\": -3904", "%PDF-1.4", "/V 2 /R 3 /Length 128 >>"},
        {7996, "\"R\": 3", "\"bits\": 128", "\"P\": -4", "%PDF-1.4", "/V 2 /R 3 /Length 128 >>"},
        // Bits that are no permission are left out of /P.
        {20 | 3 | 64 | 256, "\"R\": 2", "\"bits\": 40", "\"P\": -44", "%PDF-1.3", "/V 1 /R 2 >>"},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        Protected p;
        p.permissions = c.flags;
        // The flags are part of the name, so each case has a file of its own.
        std::string path = writeDocument(dir, "p" + std::to_string(c.flags) + ".pdf", &p);
        SCOPED_TRACE("flags " + std::to_string(c.flags));
        std::string file = readFile(path);
        EXPECT_EQ(file.substr(0, 8), c.header);
        EXPECT_NE(file.find(c.dictionaryEnd), std::string::npos);
        ToolResult r = runTool({"qpdf", "--json", "--json-key=encrypt", "--password=user", path});
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find(c.revision), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.bits), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.permissions), std::string::npos) << r.out;
        EXPECT_EQ(pdfComplaints(path, "user"), "");
        // qpdf reports which password matched, so this run exercises the owner entry, while the
        // one above used the user password.
        r = runTool({"qpdf", "--show-encryption", "--password=owner", path});
        EXPECT_NE(r.out.find("Supplied password is owner password"), std::string::npos) << r.out;
        r = runTool({"qpdf", "--check", "--password=wrong", path});
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.out.find("invalid password"), std::string::npos) << r.out;
    }
}

TEST(PdfProtection, DecryptedFileRendersAsThePlainOne) {
    if (!needTool("qpdf") || !needTool("pdftoppm"))
        return;
    ScratchDir dir;
    // One plain rendering serves all four combinations below, since neither encryption nor filters
    // may change a pixel.
    std::string plain = renderFirstPage(writeDocument(dir, "plain.pdf", nullptr));
    // 20 gives a 40-bit key and 4096 | 4 a 128-bit one. Each is tried with and without stream
    // filters, because a PDF stream is filtered first and encrypted afterwards, and a reader must
    // undo the two in reverse.
    for (int flags : {20, 4096 | 4})
        for (int filters : {0, FilterFlate | FilterAscii85}) {
            Protected p;
            p.permissions = flags;
            p.filters = filters;
            std::string name = "p" + std::to_string(flags) + "-" + std::to_string(filters);
            std::string path = writeDocument(dir, name + ".pdf", &p);
            std::string decrypted = (dir / (name + "-decrypted.pdf")).string();
            SCOPED_TRACE(name);
            ToolResult r = runTool({"qpdf", "--password=user", "--decrypt", path, decrypted});
            // This has to stop the test, because the next checks read the file that qpdf should
            // have written.
            ASSERT_EQ(r.exitCode, 0) << r.out;
            expectCleanPdf(decrypted);
            // Compared as a bool, since EXPECT_EQ would print both strings in full on a mismatch.
            EXPECT_TRUE(renderFirstPage(decrypted) == plain);
            // The viewer's own decryption gives the same page.
            EXPECT_TRUE(renderFirstPage(path, "user") == plain);
        }
}

TEST(PdfProtection, TextStringsAreEncryptedAndPasswordsNeverWritten) {
    if (!needTool("qpdf"))
        return;
    ScratchDir dir;
    Protected p;
    p.owner = "TopSecretOwner";
    p.user = "OpenSesame";
    std::string path = writeDocument(dir, "strings.pdf", &p, "Boring B-7 (east)");
    std::string file = readFile(path);
    // The search stops before the parenthesis, which a PDF string may escape, so an unencrypted
    // title would be found either way.
    EXPECT_EQ(file.find("Boring B-7"), std::string::npos);
    EXPECT_EQ(file.find("TopSecretOwner"), std::string::npos);
    EXPECT_EQ(file.find("OpenSesame"), std::string::npos);
    EXPECT_NE(file.find("/Subject ()"), std::string::npos);
    // Title and author hold the same text: one object's key, each from the keystream's start.
    size_t title = file.find("/Title (");
    size_t author = file.find("/Author (");
    ASSERT_NE(title, std::string::npos);
    ASSERT_NE(author, std::string::npos);
    // Both substrings start at the opening parenthesis: 7 characters into "/Title (" and 8 into
    // "/Author (". The length author - title - 8 ends just before the one separator in front of
    // /Author, so /Author must directly follow /Title in the file.
    EXPECT_EQ(file.substr(title + 7, author - title - 8),
              file.substr(author + 8, author - title - 8));
    ToolResult r = runTool({"qpdf", "--password=OpenSesame", "--show-object=trailer", path});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    size_t at = r.out.find("/Info ");
    ASSERT_NE(at, std::string::npos);
    // The trailer holds a reference such as "/Info 12 0 R". Skipping 6 characters reaches the
    // number and std::stoi stops at the blank, leaving "12" as the object to show.
    std::string info = std::to_string(std::stoi(r.out.substr(at + 6)));
    r = runTool({"qpdf", "--password=OpenSesame", "--show-object=" + info, path});
    // qpdf prints the decrypted string in PDF syntax, so its parentheses come back with
    // backslashes.
    EXPECT_NE(r.out.find("/Title (Boring B-7 \\(east\\))"), std::string::npos) << r.out;
}

TEST(PdfProtection, WithoutOwnerPasswordNobodyHasOwnerRights) {
    if (!needTool("qpdf"))
        return;
    ScratchDir dir;
    for (std::string owner : {"", "   "}) {
        Protected p;
        p.owner = owner;
        std::string path = writeDocument(dir, "noowner.pdf", &p);
        ToolResult r = runTool({"qpdf", "--show-encryption", "--password=user", path});
        EXPECT_NE(r.out.find("Supplied password is user password"), std::string::npos) << r.out;
        // The default permissions, 20, include 4, the standard's print bit, but not 8, its bit for
        // modifying.
        EXPECT_NE(r.out.find("print low resolution: allowed"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("modify other: not allowed"), std::string::npos) << r.out;
        // qpdf exits with 2 on errors and 3 on mere warnings, so exactly 2 means that the blank
        // owner password did not open the file.
        EXPECT_EQ(runTool({"qpdf", "--check", "--password=" + owner, path}).exitCode, 2);
    }
    // An empty user password opens the file without asking.
    Protected open;
    open.user = "";
    std::string path = writeDocument(dir, "open.pdf", &open);
    EXPECT_EQ(runTool({"qpdf", "--check", path}).exitCode, 0);
}

TEST(PdfProtection, EveryFileHasItsOwnIdentifierAndKey) {
    ScratchDir dir;
    Protected p;
    p.permissions = 4096;
    auto idAndUser = [](const std::string& file) {
        size_t id = file.find("/ID [<");
        size_t u = file.find("/U (");
        // ASSERT macros need a function returning void, and this lambda returns a string. A
        // missing key is therefore recorded here, and the substr below then throws
        // std::out_of_range.
        EXPECT_NE(id, std::string::npos);
        EXPECT_NE(u, std::string::npos);
        // 40 characters take in "/ID [<", 32 hex digits and the two characters after them; 20 take
        // in "/U (" and the first 16 bytes of the entry as written.
        return file.substr(id, 40) + file.substr(u, 20);
    };
    // Both files get the same text, passwords and permissions, so a difference must come from the
    // identifier or what is derived from it.
    std::string a = idAndUser(readFile(writeDocument(dir, "a.pdf", &p)));
    std::string b = idAndUser(readFile(writeDocument(dir, "b.pdf", &p)));
    EXPECT_NE(a, b);
    // The trailer names the dictionary on a line of its own, both /ID elements the same.
    std::string file = readFile(writeDocument(dir, "c.pdf", &p));
    size_t at = file.find("\n/Encrypt ");
    ASSERT_NE(at, std::string::npos);
    // at is the newline before /Encrypt. With at = 100 and the next newline at 180, this takes the
    // 79 characters from 101 to 179.
    std::string line = file.substr(at + 1, file.find('\n', at + 1) - at - 1);
    size_t open = line.find("/ID [<");
    ASSERT_NE(open, std::string::npos);
    // The second identifier begins 34 characters after the first: 32 digits and the "><" between
    // them.
    EXPECT_EQ(line.substr(open + 6, 32), line.substr(open + 6 + 34, 32)) << line;
    // Searching back from at - 1 finds the newline that starts the preceding line. If there is
    // none, npos + 1 wraps to 0 and the line starts with the file.
    size_t before = file.rfind('\n', at - 1);
    std::string previous = file.substr(before + 1, at - before - 1);
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(previous.rfind("<< /Size ", 0), 0u) << previous;
    EXPECT_NE(previous.find(" /Root "), std::string::npos) << previous;
}

// A password the handler would weaken (its characters become "?") is refused with error 5 and
// leaves the writer unprotected; one Windows-1252 holds opens the file as typed, accents and all.
TEST(PdfProtection, PasswordsOutsideWindows1252AreRefusedNotWeakened) {
    // Each pair has one bad password: a Cyrillic user, a Chinese owner, then user bytes that are
    // not valid UTF-8.
    for (const auto& [owner, user] : {std::pair<std::string, std::string>{"Hidden", "пароль"},
                                      {"密码", "Sesame"},
                                      {"Hidden", "\xff\xfe"}}) {
        // A new writer for each pair ties the encryptionOn check below to this refused call alone.
        PdfWriter w;
        try {
            w.SetProtection(20, owner, user);
            ADD_FAILURE() << "accepted " << owner << " / " << user;
        } catch (const PdfError& e) {
            EXPECT_EQ(e.number(), 5);
            EXPECT_NE(std::string(e.what()).find("Windows-1252"), std::string::npos) << e.what();
            // The message never repeats a password.
            EXPECT_EQ(std::string(e.what()).find(user), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(owner), std::string::npos) << e.what();
        }
        EXPECT_FALSE(securityOf(w).encryptionOn);
    }
    if (!needTool("qpdf"))
        return;
    ScratchDir dir;
    Protected p;
    // These are seven bytes in UTF-8 but five in Windows-1252: 47 72 fc df 65. The literal passed
    // to qpdf below is split after \xdf because the hex escape would otherwise take the e as
    // another digit.
    p.user = "Grüße";
    const std::string path = writeDocument(dir, "accents.pdf", &p);
    // qpdf takes the password's bytes as they are: the Windows-1252 bytes open the file.
    EXPECT_EQ(runTool({"qpdf", "--check", "--password-mode=bytes",
                       "--password=Gr\xfc\xdf"
                       "e",
                       path})
                  .exitCode,
              0);
    // This is the password with its accented letters replaced by "?", which must not open the
    // file.
    EXPECT_EQ(runTool({"qpdf", "--check", "--password=Gr??e", path}).exitCode, 2);
}

TEST(PdfProtection, AbortDocTurnsProtectionAndCompressionOff) {
    PdfWriter w;
    // The shift binds tighter than |, so the value is FilterFlate | 768: the filters sit in the
    // low bits and the level, 3, starts at bit 8.
    w.SetCompression(FilterFlate | 3 << 8, FilterAscii85, FilterLzw);
    w.SetProtection(20, "o", "u");
    EXPECT_EQ(codecsOf(w).contentFilters, FilterFlate);
    EXPECT_EQ(codecsOf(w).contentLevel, 3);
    EXPECT_TRUE(securityOf(w).encryptionOn);
    // Flags without 4096 give a 40-bit key, which is 5 bytes.
    EXPECT_EQ(securityOf(w).fileKey.size(), 5u);
    // No document has been begun at this point, so AbortDoc must reset the settings even then.
    w.AbortDoc();
    EXPECT_EQ(codecsOf(w).contentFilters, 0);
    EXPECT_EQ(codecsOf(w).imageFilters, 0);
    EXPECT_EQ(codecsOf(w).fileFilters, 0);
    EXPECT_FALSE(securityOf(w).encryptionOn);
    ScratchDir dir;
    std::string path = (dir / "after.pdf").string();
    // The same writer is used again, so the file shows whether the reset reaches the output as
    // well as the state.
    w.BeginDoc(path);
    w.EndDoc();
    std::string file = readFile(path);
    EXPECT_EQ(file.find("/Encrypt"), std::string::npos);
    EXPECT_EQ(file.find("/Filter"), std::string::npos);
}

} // namespace
} // namespace vantrel::test
