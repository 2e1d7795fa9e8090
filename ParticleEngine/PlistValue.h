#pragma once

#include "platform/sys/Date.h"
#include "platform/sys/Xml.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

class PlistMap;

// One value of a property list: null, a text, an integer, a double (maybe NaN), a local
// date, an undecoded XML node (a "data" element) or a nested map. Nested maps are shared.
class PlistValue {
public:
    using Variant = std::variant<std::monostate, std::string, std::int32_t, double, pf::sys::Date, pf::sys::Xml,
                                 std::shared_ptr<PlistMap>>;

    PlistValue() = default;
    PlistValue(std::string text) : data_(std::move(text)) {}
    PlistValue(const char* text) : data_(std::string(text)) {}
    PlistValue(std::int32_t number) : data_(number) {}
    PlistValue(double number) : data_(number) {}
    PlistValue(pf::sys::Date date) : data_(date) {}
    PlistValue(pf::sys::Xml node) : data_(std::move(node)) {}
    PlistValue(std::shared_ptr<PlistMap> map);  // a null map gives null

    bool isNull() const { return data_.index() == 0; }
    bool isText() const { return std::holds_alternative<std::string>(data_); }
    bool isInt() const { return std::holds_alternative<std::int32_t>(data_); }
    bool isReal() const { return std::holds_alternative<double>(data_); }
    bool isNumber() const { return isInt() || isReal(); }
    bool isDate() const { return std::holds_alternative<pf::sys::Date>(data_); }
    bool isNode() const { return std::holds_alternative<pf::sys::Xml>(data_); }
    bool isMap() const { return std::holds_alternative<std::shared_ptr<PlistMap>>(data_); }

    // Checked readers: pf::Failure naming the kind found when the value is of another kind.
    const std::string& asText() const;
    std::int32_t asInt() const;
    double asNumber() const;  // an integer or a real
    const pf::sys::Date& asDate() const;
    const pf::sys::Xml& asNode() const;
    PlistMap& asMap() const;

    const Variant& variant() const { return data_; }

private:
    [[noreturn]] void wrongKind(const char* expected) const;

    Variant data_;
};
