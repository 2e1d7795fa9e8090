/*
 * Builds a Tilesheet from an atlas picture and its XML frame list. Each SubTexture is checked
 * against the picture, added as a tile rectangle centred on its original untrimmed frame, and
 * recorded under its name. Lookups by name use a map with a transparent comparator, so a
 * string_view is looked up without building a string.
 */
#include "platform/tiles/SparrowTilesheet.h"

#include "platform/display/BitmapData.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/Xml.h"

#include <cmath>
#include <optional>

namespace pf::tiles {

namespace {

const char* const kWho = "SparrowTilesheet: ";

// Lets the null check run inside the member initializer, before tilesheet_ is built from the
// picture.
std::shared_ptr<display::BitmapData> checked(std::shared_ptr<display::BitmapData> image)
{
    if (!image)
        throw pf::Failure(std::string(kWho) + "no atlas picture");
    return image;
}

// Returns nullopt for a missing optional attribute. A present one whose parsed value is not finite
// always fails.
std::optional<double> number(const pf::sys::Xml& element, const std::string& frame, const std::string& attribute,
                             bool required)
{
    const pf::sys::NullableText text = element.attribute(attribute);
    if (!text) {
        if (required)
            throw pf::Failure(std::string(kWho) + "frame " + frame + " has no " + attribute);
        return std::nullopt;
    }
    const double value = pf::sys::parseFloat(*text);
    if (!std::isfinite(value))
        throw pf::Failure(std::string(kWho) + "frame " + frame + " has a bad " + attribute + ": " + *text);
    return value;
}

// Takes the first element named TextureAtlas among the document's elements.
pf::sys::Xml atlasOf(std::string_view xml)
{
    const pf::sys::Xml document = pf::sys::Xml::parse(xml);
    for (const pf::sys::Xml& element : document.elements())
        if (element.name() == "TextureAtlas")
            return element;
    throw pf::Failure(std::string(kWho) + "no TextureAtlas in the frame list");
}

}  // namespace

SparrowTilesheet::SparrowTilesheet(std::shared_ptr<display::BitmapData> image, std::string_view xml)
    : tilesheet_(checked(std::move(image)))
{
    const double imageWidth = tilesheet_.bitmapData()->width();
    const double imageHeight = tilesheet_.bitmapData()->height();
    for (const pf::sys::Xml& sub : atlasOf(xml).elementsNamed("SubTexture")) {
        const pf::sys::NullableText name = sub.attribute("name");
        if (!name)
            throw pf::Failure(std::string(kWho) + "a frame has no name");
        const double x = *number(sub, *name, "x", true);
        const double y = *number(sub, *name, "y", true);
        const double width = *number(sub, *name, "width", true);
        const double height = *number(sub, *name, "height", true);
        // Compared in doubles as sums: on a picture 128 wide, x 100 with width 28 passes and width
        // 29 fails.
        if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > imageWidth || y + height > imageHeight)
            throw pf::Failure(std::string(kWho) + "frame " + *name + " lies outside the atlas picture");

        const std::optional<double> fullWidth = number(sub, *name, "frameWidth", false);
        const std::optional<double> fullHeight = number(sub, *name, "frameHeight", false);
        Frame frame;
        display::Point centre(width / 2.0, height / 2.0);
        frame.width = width;
        frame.height = height;
        // Only both frameWidth and frameHeight make a trimmed frame; one alone is ignored, and
        // frameX and frameY are then not read. Example: a 20 by 10 visible part with frameX -4,
        // frameY -2 and a 30 by 20 frame gets the centre (15 - 4, 10 - 2) = (11, 8) and the size
        // 30 by 20. Untrimmed, it would get (10, 5).
        if (fullWidth && fullHeight) {
            const double offsetX = number(sub, *name, "frameX", false).value_or(0.0);
            const double offsetY = number(sub, *name, "frameY", false).value_or(0.0);
            frame.width = *fullWidth;
            frame.height = *fullHeight;
            centre = display::Point(*fullWidth / 2.0 + offsetX, *fullHeight / 2.0 + offsetY);
        }
        // A tile is added even for a repeated name, so the sheet may hold more tiles than
        // frameCount.
        frame.index = tilesheet_.addTileRect(display::Rectangle(x, y, width, height), centre);
        // The first frame of a name is the one used.
        frames_.emplace(*name, frame);
    }
}

bool SparrowTilesheet::hasFrame(std::string_view name) const
{
    return frames_.find(name) != frames_.end();
}

// The reference stays valid while this object lives, since frames_ only changes in the
// constructor.
const SparrowTilesheet::Frame& SparrowTilesheet::frame(std::string_view name) const
{
    const auto found = frames_.find(name);
    if (found == frames_.end())
        throw pf::Failure(std::string(kWho) + "unknown frame " + std::string(name));
    return found->second;
}

}  // namespace pf::tiles
