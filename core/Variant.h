#pragma once
// A value of any of the kinds the system passes around loosely: nothing, a Boolean, a number or a
// text. The XML readers return it (an attribute that reads "true" is a Boolean, one that reads
// "2.5" a number); its conversions follow the rules of Vb.h.
#include <string>
#include <string_view>
#include <variant>

namespace vantrel {

class Variant {
public:
    Variant() = default;
    Variant(bool value) : v_(value) {}
    Variant(double value) : v_(value) {}
    Variant(int value) : v_(static_cast<double>(value)) {}
    Variant(std::string value) : v_(std::move(value)) {}
    Variant(std::string_view value) : v_(std::string(value)) {}
    Variant(const char* value) : v_(std::string(value)) {}

    bool isEmpty() const { return v_.index() == 0; }
    bool isBool() const { return v_.index() == 1; }
    bool isNumber() const { return v_.index() == 2; }
    bool isText() const { return v_.index() == 3; }

    // The value as stored; only valid for a value of that kind.
    bool boolValue() const { return std::get<bool>(v_); }
    double number() const { return std::get<double>(v_); }
    const std::string& text() const { return std::get<std::string>(v_); }

    // The value as text: "" for nothing, "True"/"False", the general number format, the text.
    std::string toString() const;
    // As a number: 0 for nothing, -1 for True, 0 for False; a text must pass the number test
    // (else vb::Error 13, also for "").
    double toDouble() const;
    float toSingle() const;
    // As a Boolean: a number is True when not 0; "true"/"false" in any letter case, or a numeric
    // text; else vb::Error 13.
    bool toBool() const;

    // Same kind and same value.
    bool operator==(const Variant& other) const { return v_ == other.v_; }

private:
    std::variant<std::monostate, bool, double, std::string> v_;
};

} // namespace vantrel
