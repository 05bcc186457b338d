#pragma once
// What evaluating an expression gave: a finite number, or the reason there is none.
#include <limits>
#include <string>
#include <utility>

namespace engine {

class ExpressionResult {
public:
    static ExpressionResult Value(double value) { return ExpressionResult(value, {}); }
    static ExpressionResult Error(std::string reason) {
        return ExpressionResult(std::numeric_limits<double>::quiet_NaN(), std::move(reason));
    }

    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    // NaN for an error.
    double value() const { return value_; }
    double ValueOr(double fallback) const { return ok() ? value_ : fallback; }
    // Empty when the result is a value.
    const std::string& error() const { return error_; }

private:
    ExpressionResult(double value, std::string error) : value_(value), error_(std::move(error)) {}

    double value_;
    std::string error_;
};

} // namespace engine
