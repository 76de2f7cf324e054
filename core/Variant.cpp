/*
 * Converts the stored value by switching on v_.index(), so the case numbers 1 to 3 must keep
 * matching the order of Boolean, double and text in the declaration of v_. Number tests and range
 * checks are left to vb.
 */
#include "core/Variant.h"

#include "core/Strings.h"
#include "core/Vb.h"

namespace vantrel {

std::string Variant::toString() const {
    switch (v_.index()) {
    case 1:
        return vb::formatBool(boolValue());
    case 2:
        return vb::formatGeneral(number());
    case 3:
        return text();
    default:
        return {};
    }
}

double Variant::toDouble() const {
    switch (v_.index()) {
    case 1:
        return boolValue() ? -1.0 : 0.0;
    case 2:
        return number();
    case 3:
        if (text().empty())
            throw vb::Error(vb::Error::TypeMismatch, "Type mismatch");
        return vb::cdbl(text());
    default:
        return 0;
    }
}

float Variant::toSingle() const {
    return vb::toSingle(toDouble());
}

bool Variant::toBool() const {
    switch (v_.index()) {
    case 1:
        return boolValue();
    case 2:
        return number() != 0;
    case 3: {
        // The two words are compared before cdbl is called, because cdbl would raise Error 13 for
        // "true". A text such as "0.0" reaches cdbl and gives false.
        if (Strings::equalsNoCase(text(), "true"))
            return true;
        if (Strings::equalsNoCase(text(), "false"))
            return false;
        return vb::cdbl(text()) != 0;
    }
    default:
        return false;
    }
}

} // namespace vantrel
