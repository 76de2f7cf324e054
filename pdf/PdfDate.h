#pragma once
// A moment of the local clock as the two date forms a PDF file carries: the PDF date string of
// the information dictionary and the ISO 8601 form of the XMP packet, both with the machine's
// real offset from UTC at that moment.
#include <ctime>
#include <string>

namespace vantrel {

struct PdfDate {
    std::string pdf; // D:YYYYMMDDHHmmSS+HH'mm'
    std::string xmp; // YYYY-MM-DDThh:mm:ss+hh:mm

    static PdfDate now();
    // A moment in UTC, the same on every machine whatever its time zone.
    static PdfDate utc(std::time_t moment);
    // The local time of `moment` with an offset east of UTC in minutes.
    static PdfDate fromLocal(const std::tm& local, int offsetMinutes);
    // The local calendar time of a moment.
    static std::tm localTime(std::time_t moment);
    // The offset of local time from UTC at `moment`, in minutes (east positive).
    static int utcOffsetMinutes(std::time_t moment);
};

} // namespace vantrel
