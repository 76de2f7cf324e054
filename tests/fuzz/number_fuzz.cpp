// The number texts on arbitrary bytes: reading a text never fails but with Overflow, a text
// that passes the number test converts, and every number written in the general form, as a
// single or as a length reads back as the number it was written from.
#include "FuzzCheck.h"
#include "core/LengthText.h"
#include "core/Vb.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

using namespace vantrel;

namespace {

void readsBack(double v) {
    if (!std::isfinite(v))
        return;
    const std::string text = vb::formatGeneral(v);
    fuzz::check(vb::isNumeric(text), "\"" + text + "\" is not numeric");
    const double back = vb::cdbl(text);
    fuzz::check(vb::val(text) == back, "\"" + text + "\" reads two ways");
    fuzz::check(v == 0 ? back == 0 : std::fabs(back - v) <= std::fabs(v) * 1e-14,
                "\"" + text + "\" reads back as another number");
    if (std::fabs(v) <= FLT_MAX) {
        const float f = static_cast<float>(v);
        const std::string single = vb::formatSingle(f);
        fuzz::check(vb::isNumeric(single), "\"" + single + "\" is not numeric");
        const std::string length = LengthText::text(f);
        const std::optional<double> inches = LengthText::inches(length);
        fuzz::check(inches.has_value(), "\"" + length + "\" is no length");
        fuzz::check(f == 0 ? *inches == 0 : std::fabs(*inches - f) <= std::fabs(f) * 1e-6,
                    "\"" + length + "\" reads back as another length");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    double value = 0;
    bool read = true;
    try {
        value = vb::val(text);
    } catch (const vb::Error& e) {
        fuzz::check(e.number() == vb::Error::Overflow, "val fails with another error");
        read = false;
    }
    if (vb::isNumeric(text)) {
        const double whole = vb::cdbl(text);
        fuzz::check(std::isfinite(whole), "a numeric text is not finite");
        readsBack(whole);
    }
    if (read)
        readsBack(value);
    for (double v : {value, vb::roundHalfEven(value), vb::roundHalfEven(value, 2)}) {
        try {
            (void)vb::cint(v);
        } catch (const vb::Error&) {
        }
        try {
            (void)vb::clng(v);
        } catch (const vb::Error&) {
        }
        try {
            (void)vb::toSingle(v);
        } catch (const vb::Error&) {
        }
    }
    (void)LengthText::inches(text);
    // The bytes as a number of their own.
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        readsBack(raw);
    }
    return 0;
}
