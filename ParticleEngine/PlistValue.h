#pragma once

#include "platform/sys/Date.h"
#include "platform/sys/Xml.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

class PlistMap;

// One value of a property list: null, a text, an integer, a double (maybe NaN), a local
// date, an undecoded XML node (a "data" element's first child) or a nested map. Nested maps are shared.
class PlistValue
{
public:
    using Variant = std::variant<std::monostate, std::string, std::int32_t, double, pf::sys::Date, pf::sys::Xml,
                                 std::shared_ptr<PlistMap>>;

    // Out of line: keeps the variant's inner workings out of every caller's optimizer.
    PlistValue();
    PlistValue(std::string text);
    PlistValue(const char* text);
    PlistValue(std::int32_t number);
    PlistValue(double number);
    PlistValue(pf::sys::Date date);
    PlistValue(pf::sys::Xml node);
    PlistValue(std::shared_ptr<PlistMap> map);  // a null map gives null
    PlistValue(const PlistValue& other);
    PlistValue(PlistValue&& other) noexcept;
    PlistValue& operator=(const PlistValue& other);
    PlistValue& operator=(PlistValue&& other) noexcept;
    ~PlistValue();

    bool isNull() const { return data_.index() == 0; }
    bool isText() const { return std::holds_alternative<std::string>(data_); }
    bool isInt() const { return std::holds_alternative<std::int32_t>(data_); }
    bool isReal() const { return std::holds_alternative<double>(data_); }
    bool isNumber() const { return isInt() || isReal(); }
    bool isDate() const { return std::holds_alternative<pf::sys::Date>(data_); }
    bool isNode() const { return std::holds_alternative<pf::sys::Xml>(data_); }
    bool isMap() const { return std::holds_alternative<std::shared_ptr<PlistMap>>(data_); }

    // Checked readers: pf::Failure naming the kind found when the value is of another kind.
    // On a temporary value they give a copy, so a bound reference never outlives it. A map
    // is shared: it lives as long as anything holds it.
    const std::string& asText() const&;
    std::string asText() &&;
    std::int32_t asInt() const;
    double asNumber() const;  // an integer or a real
    const pf::sys::Date& asDate() const&;
    pf::sys::Date asDate() &&;
    const pf::sys::Xml& asNode() const&;
    pf::sys::Xml asNode() &&;
    PlistMap& asMap() const;

    const Variant& variant() const { return data_; }

private:
    [[noreturn]] void wrongKind(const char* expected) const;

    Variant data_;
};
