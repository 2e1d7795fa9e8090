/*
 * Reads the tutorial tallies from a saved object, each one falling back to the given defaults and
 * limited to COUNT_RANGE. It writes them back over the fields the reader did not know.
 */
#include "app/SaveTutorial.h"

#include "app/SaveFields.h"

SaveTutorial SaveTutorial::fromValue(const pf::sys::Value& object, const SaveTutorial& defaults)
{
    const SaveFields fields(object, "curTutorial");
    SaveTutorial tutorial;
    tutorial.seenStart = fields.readInt("seenStart", defaults.seenStart, COUNT_RANGE);
    tutorial.seenColor = fields.readInt("seenColor", defaults.seenColor, COUNT_RANGE);
    tutorial.seenMean = fields.readInt("seenMean", defaults.seenMean, COUNT_RANGE);
    tutorial.seenNeutral = fields.readInt("seenNeutral", defaults.seenNeutral, COUNT_RANGE);
    tutorial.firstStep = fields.readBool("firstStep", defaults.firstStep);
    tutorial.unknown = fields.unknown();
    return tutorial;
}

pf::sys::Value SaveTutorial::toValue() const
{
    // The known tallies are set after this copy, so they replace any unknown entry of the same
    // name.
    pf::sys::ValueMap map = unknown;
    map.set("seenStart", seenStart);
    map.set("seenColor", seenColor);
    map.set("seenMean", seenMean);
    map.set("seenNeutral", seenNeutral);
    map.set("firstStep", firstStep);
    return pf::sys::Value(std::move(map));
}
