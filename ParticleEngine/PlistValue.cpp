/*
 * Each constructor stores one alternative of the variant, and each checked reader tests for its
 * alternative before std::get, calling wrongKind, which throws, on a mismatch; the rvalue readers
 * reuse the const readers and return a copy.
 */
#include "ParticleEngine/PlistValue.h"

#include "platform/sys/Failure.h"

PlistValue::PlistValue() = default;
PlistValue::PlistValue(std::string text) : data_(std::move(text)) {}
PlistValue::PlistValue(const char* text) : data_(std::string(text)) {}
PlistValue::PlistValue(std::int32_t number) : data_(number) {}
PlistValue::PlistValue(double number) : data_(number) {}
PlistValue::PlistValue(pf::sys::Date date) : data_(date) {}
PlistValue::PlistValue(pf::sys::Xml node) : data_(std::move(node)) {}
PlistValue::PlistValue(const PlistValue& other) = default;
PlistValue::PlistValue(PlistValue&& other) noexcept = default;
PlistValue& PlistValue::operator=(const PlistValue& other) = default;
PlistValue& PlistValue::operator=(PlistValue&& other) noexcept = default;
PlistValue::~PlistValue() = default;

// A null pointer leaves the monostate, so a held map pointer is never null and asMap can
// dereference it.
PlistValue::PlistValue(std::shared_ptr<PlistMap> map)
{
    if (map)
        data_ = std::move(map);
}

const std::string& PlistValue::asText() const&
{
    if (!isText())
        wrongKind("text");
    return std::get<std::string>(data_);
}

std::int32_t PlistValue::asInt() const
{
    if (!isInt())
        wrongKind("integer");
    return std::get<std::int32_t>(data_);
}

double PlistValue::asNumber() const
{
    // An integer widens, so 3 reads as 3.0.
    if (isInt())
        return std::get<std::int32_t>(data_);
    if (!isReal())
        wrongKind("number");
    return std::get<double>(data_);
}

const pf::sys::Date& PlistValue::asDate() const&
{
    if (!isDate())
        wrongKind("date");
    return std::get<pf::sys::Date>(data_);
}

const pf::sys::Xml& PlistValue::asNode() const&
{
    if (!isNode())
        wrongKind("node");
    return std::get<pf::sys::Xml>(data_);
}

std::string PlistValue::asText() &&
{
    // The cast picks the const& overload instead of recursing; its reference is copied into the
    // result before this temporary ends.
    return static_cast<const PlistValue&>(*this).asText();
}

pf::sys::Date PlistValue::asDate() &&
{
    return static_cast<const PlistValue&>(*this).asDate();
}

pf::sys::Xml PlistValue::asNode() &&
{
    return static_cast<const PlistValue&>(*this).asNode();
}

PlistMap& PlistValue::asMap() const
{
    if (!isMap())
        wrongKind("map");
    // The reference is non-const: edits through it reach every value sharing the map.
    return *std::get<std::shared_ptr<PlistMap>>(data_);
}

void PlistValue::wrongKind(const char* expected) const
{
    // Ordered as the Variant's alternatives, since index() picks the name: a double, index 3,
    // reads "real".
    static constexpr const char* kinds[] = {"null", "text", "integer", "real", "date", "node", "map"};
    throw pf::Failure(std::string("Property list: expected a ") + expected + ", found " + kinds[data_.index()]);
}
