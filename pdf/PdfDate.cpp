/*
 * Writes a moment as the two date texts of a PDF, the "D:" string and the ISO 8601 form for XMP,
 * both from the same broken-down time and offset so that they agree. The offset comes from
 * comparing the local and UTC readings of one moment.
 */
#include "pdf/PdfDate.h"

#include <cstdio>
#include <cstdlib>

namespace vantrel {
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day last: 1970-01-01 becomes day 306 of
    // 1969, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

long long secondsOf(const std::tm& t) {
    return daysFromCivil(t.tm_year + 1900LL, static_cast<unsigned>(t.tm_mon + 1),
                         static_cast<unsigned>(t.tm_mday)) *
               86400 +
           t.tm_hour * 3600LL + t.tm_min * 60LL + t.tm_sec;
}

std::tm utcTime(std::time_t moment) {
    std::tm utc{};
#if defined(_WIN32)
    gmtime_s(&utc, &moment);
#else
    gmtime_r(&moment, &utc);
#endif
    return utc;
}

} // namespace

std::tm PdfDate::localTime(std::time_t moment) {
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
    return local;
}

int PdfDate::utcOffsetMinutes(std::time_t moment) {
    const std::tm local = localTime(moment), utc = utcTime(moment);
    // Both readings are counted as if they were UTC, so daylight saving and a change of date are
    // included: 01:00 against 23:00 the day before gives 120.
    return static_cast<int>((secondsOf(local) - secondsOf(utc)) / 60);
}

PdfDate PdfDate::fromLocal(const std::tm& t, int offsetMinutes) {
    // The sign is split off first, so that -30 becomes -00'30' and keeps its minus; the offset
    // labels the time and does not shift it.
    char sign = offsetMinutes < 0 ? '-' : '+';
    int off = std::abs(offsetMinutes);
    char buf[64];
    PdfDate date;
    std::snprintf(buf, sizeof buf, "D:%04d%02d%02d%02d%02d%02d%c%02d'%02d'", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, sign, off / 60, off % 60);
    date.pdf = buf;
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, sign, off / 60, off % 60);
    date.xmp = buf;
    return date;
}

PdfDate PdfDate::utc(std::time_t moment) {
    return fromLocal(utcTime(moment), 0);
}

PdfDate PdfDate::now() {
    std::time_t moment = std::time(nullptr);
    return fromLocal(localTime(moment), utcOffsetMinutes(moment));
}

} // namespace vantrel
