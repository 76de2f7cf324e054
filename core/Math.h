#pragma once
namespace vantrel::Math {

// The larger of two numbers; a when they are equal.
inline double maximum(double a, double b) {
    return b > a ? b : a;
}
// The smaller of two numbers; a when they are equal.
inline double minimum(double a, double b) {
    return b < a ? b : a;
}

} // namespace vantrel::Math
