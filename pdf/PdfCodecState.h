#pragma once
// The compression settings of a PdfWriter: for each kind of stream the filters its stream writer
// applies and a level. All zero after creation and AbortDoc, so that no stream is filtered.
namespace vantrel {

// Filter bits of SetCompression. The first three compress and are skipped for data that come
// with a filter of their own (JPEG); the two ASCII filters always apply.
enum StreamFilterBits : int {
    FilterRunLength = 1,
    FilterFlate = 2,
    FilterLzw = 4,
    FilterAscii85 = 8,
    FilterAsciiHex = 16,
};

// Kinds of stream, as callers of WriteStream name them.
enum StreamKind : int {
    StreamContent = 0, // page contents, recorded objects, patterns, metadata, scripts
    StreamImage = 1,
    StreamFile = 2, // font programs and attached files
};

struct PdfCodecState {
    int contentFilters = 0, contentLevel = 0;
    int imageFilters = 0, imageLevel = 0;
    int fileFilters = 0, fileLevel = 0;
};

} // namespace vantrel
