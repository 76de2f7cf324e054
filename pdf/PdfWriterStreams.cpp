// Stream objects of the PDF writer: the compression settings, the filter chain and the
// encryption of stream data.
#include "pdf/Ascii85Encoder.h"
#include "pdf/AsciiHexEncoder.h"
#include "pdf/DeflateEncoder.h"
#include "pdf/LzwEncoder.h"
#include "pdf/PdfWriter.h"
#include "pdf/RunLengthEncoder.h"

namespace vantrel {
namespace {

// These filters shrink the data and are skipped for data that arrives already encoded. The ASCII
// filters below only spell bytes as text and can wrap any data.
constexpr int kCompressing = FilterRunLength | FilterFlate | FilterLzw;
constexpr int kAscii = FilterAscii85 | FilterAsciiHex;

} // namespace

// Each argument packs two settings: the low 8 bits choose the filters, the next 4 bits give the
// level. 0x602 means filter bits 2 at level 6; higher bits are ignored.
void PdfWriter::SetCompression(int content, int images, int files) {
    contentFilters = content & 0xFF;
    contentLevel = (content >> 8) & 15;
    imageFilters = images & 0xFF;
    imageLevel = (images >> 8) & 15;
    fileFilters = files & 0xFF;
    fileLevel = (files >> 8) & 15;
}

// Like the other encoders here, replaces the buffer with its encoded form, so that filterStream
// can run one after another on the same string.
void PdfWriter::zzToFlateDecode(std::string& data, int level) {
    data = DeflateEncoder::encode(data, level);
}

void PdfWriter::EncodeRunLength(std::string& data) {
    data = RunLengthEncoder::encode(data);
}

void PdfWriter::EncodeLzw(std::string& data, int level) {
    data = LzwEncoder::encode(data, level);
}

void PdfWriter::EncodeAscii85(std::string& data) {
    data = Ascii85Encoder::encode(data);
}

void PdfWriter::EncodeAsciiHex(std::string& data) {
    data = AsciiHexEncoder::encode(data);
}

// Tells WriteStream whether the bytes can go out untouched, which spares it a copy. The choice of
// bits must stay in step with filterStream, or a stream would miss a filter it should have.
bool PdfWriter::streamIsPlain(int kind, std::string_view givenFilters) const {
    int bits = kind == StreamImage  ? imageFilters
               : kind == StreamFile ? fileFilters
                                    : contentFilters;
    if (!givenFilters.empty())
        bits &= kAscii;
    return (bits & (kCompressing | kAscii)) == 0 && !encryptionOn;
}

// Encodes data in place and returns the names for the /Filter array. A reader decodes in array
// order, so the filter applied last must be named first: Flate followed by ASCII85 gives
// "/ASCII85Decode /FlateDecode ".
std::string PdfWriter::filterStream(std::string& data, std::string_view givenFilters,
                                    int kind) const {
    int bits = contentFilters, level = contentLevel;
    if (kind == StreamImage) {
        bits = imageFilters;
        level = imageLevel;
    } else if (kind == StreamFile) {
        bits = fileFilters;
        level = fileLevel;
    }
    std::string filters(givenFilters);
    // Given filters mean the data is already encoded, so no compression is added and their names
    // stay at the end of the list.
    if (givenFilters.empty()) {
        if (bits & FilterRunLength) {
            filters = "/RunLengthDecode " + filters;
            EncodeRunLength(data);
        }
        if (bits & FilterFlate) {
            filters = "/FlateDecode " + filters;
            zzToFlateDecode(data, level);
        }
        if (bits & FilterLzw) {
            filters = "/LZWDecode " + filters;
            EncodeLzw(data, level);
        }
    }
    // The ASCII filters run after compression, since compressing their output would give binary
    // data again.
    if (bits & FilterAscii85) {
        filters = "/ASCII85Decode " + filters;
        EncodeAscii85(data);
    }
    if (bits & FilterAsciiHex) {
        filters = "/ASCIIHexDecode " + filters;
        EncodeAsciiHex(data);
        data += '>'; // the filter's end marker, which readers look for
    }
    return filters;
}

// Finishes an object whose dictionary the caller has begun: adds the filter and length entries,
// closes the dictionary and writes the data. Entries of the caller's own must be written before
// this call.
void PdfWriter::WriteStream(std::string_view data, int encryptionObject,
                            std::string_view givenFilters, int length1, int kind) {
    if (streamIsPlain(kind, givenFilters)) {
        writeStreamEntries(data.size(), givenFilters, length1);
        if (!data.empty())
            WriteLine(data);
        WriteLine("endstream");
        return;
    }
    std::string bytes(data);
    std::string filters = filterStream(bytes, givenFilters, kind);
    // Encryption comes after all filters, because a reader decrypts before it decodes.
    // encryptionObject picks the key, so it must be the number of the object that holds the
    // stream.
    if (encryptionOn)
        bytes = Rc4(ObjectKey(encryptionObject), bytes);
    writeStreamEntries(bytes.size(), filters, length1);
    if (!bytes.empty())
        WriteLine(bytes);
    WriteLine("endstream");
}

// The length must be that of the bytes as they stand in the file, after filtering and encryption.
// /Length1 is left out unless positive.
void PdfWriter::writeStreamEntries(size_t length, std::string_view filters, int length1) {
    if (!filters.empty())
        WriteLine("/Filter [" + std::string(filters) + "]");
    if (length1 > 0)
        WriteLine("/Length1 " + std::to_string(length1));
    WriteLine("/Length " + std::to_string(length) + " >>\rstream");
}

} // namespace vantrel
