#include "ParticleEngine/PlistValue.h"

#include "platform/sys/Failure.h"

PlistValue::PlistValue(std::shared_ptr<PlistMap> map)
{
    if (map)
        data_ = std::move(map);
}

const std::string& PlistValue::asText() const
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
    if (isInt())
        return std::get<std::int32_t>(data_);
    if (!isReal())
        wrongKind("number");
    return std::get<double>(data_);
}

const pf::sys::Date& PlistValue::asDate() const
{
    if (!isDate())
        wrongKind("date");
    return std::get<pf::sys::Date>(data_);
}

const pf::sys::Xml& PlistValue::asNode() const
{
    if (!isNode())
        wrongKind("node");
    return std::get<pf::sys::Xml>(data_);
}

PlistMap& PlistValue::asMap() const
{
    if (!isMap())
        wrongKind("map");
    return *std::get<std::shared_ptr<PlistMap>>(data_);
}

void PlistValue::wrongKind(const char* expected) const
{
    static constexpr const char* kinds[] = {"null", "text", "integer", "real", "date", "node", "map"};
    throw pf::Failure(std::string("Property list: expected a ") + expected + ", found " + kinds[data_.index()]);
}
