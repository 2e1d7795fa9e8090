#include "tools/picgen/MapFrames.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/Emblems.h"
#include "tools/picgen/MaskKinds.h"
#include "tools/picgen/Palette.h"

#include <cmath>
#include <string>

namespace picgen {
namespace {

const Colour pathLight = palette::ivory;
const Colour pathRed = Colour::hex(0xe0483e);

void paintDot(const Canvas& canvas, const Colour& colour, double core)
{
    const double c = canvas.width() / 2.0;
    softSpot(canvas.cr(), c, c, c, colour.withAlpha(0.55));
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* body = cairo_pattern_create_radial(c - core * 0.3, c - core * 0.3, core * 0.1, c, c, core);
    colour.lighter(0.6).stop(body, 0);
    colour.stop(body, 0.7);
    colour.darker(0.2).stop(body, 1);
    cairo_arc(cr, c, c, core, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
}

// A straight connector filling the canvas along its long side, rounded at the ends.
void paintConnector(const Canvas& canvas, const Colour& colour)
{
    const bool horizontal = canvas.width() >= canvas.height();
    const double thick = horizontal ? canvas.height() : canvas.width();
    const double length = horizontal ? canvas.width() : canvas.height();
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    if (!horizontal) {
        cairo_translate(cr, canvas.width(), 0);
        cairo_rotate(cr, M_PI / 2);
    }
    cairo_rectangle(cr, 0, thick * 0.2, length, thick * 0.6);
    colour.withAlpha(0.35).use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, thick * 0.33, length, thick * 0.34);
    colour.use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The end of an exit going up (or down when `down`): a brushed arrow in a soft glow, its
// shaft reaching the edge the path comes from.
void paintExit(const Canvas& canvas, const Colour& colour, bool down)
{
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    const double h = canvas.height();
    softSpot(cr, w / 2, h / 2, h * 0.5, colour.withAlpha(0.3));
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, h * 0.48, h * (down ? 0.48 : -0.48));
    emblem::downArrow(cr, colour, 0.32);
    cairo_restore(cr);
}

// The objective pictures share one frame: the panel's text is centred 80 px right of the
// frame's left edge, so the frame is 160 px wide to centre it under the icon; the count of
// mean masks stands over the frame's upper right, so the plate sits low and small enough
// to leave that corner clear.
constexpr int targetWidth = 160;
constexpr int targetHeight = 172;

// The plate's centre and radius within the objective frame; the drawings on it were
// designed on a plate of radius 48 and are scaled to it.
struct Plate
{
    double x = targetWidth / 2.0;
    double y = 130;
    double radius = 40;

    double scale() const { return radius / 48.0; }
    double atX(double dx) const { return x + dx * scale(); }
    double atY(double dy) const { return y + dy * scale(); }
};

// The round plate every objective icon sits on.
void paintMedallion(const Canvas& canvas, const Plate& plate, std::uint32_t seed)
{
    const double c = plate.radius;
    cairo_t* cr = canvas.cr();
    Rng rng(seed);
    softSpot(cr, plate.x, plate.y + 2, c, Colour::hex(0x000000, 0.6));
    cairo_save(cr);
    cairo_arc(cr, plate.x, plate.y, c * 0.86, 0, 2 * M_PI);
    cairo_clip(cr);
    palette::night.lighter(0.08).use(cr);
    cairo_paint(cr);
    wash(cr, rng, Colour::hex(0x2a3050), plate.x - c, plate.y - c, c * 2, c * 2, 20, 0.3);
    cairo_restore(cr);
    cairo_arc(cr, plate.x, plate.y, c * 0.86, 0, 2 * M_PI);
    palette::gold.withAlpha(0.9).use(cr);
    cairo_set_line_width(cr, c * 0.05);
    cairo_stroke(cr);
}

void colourFlame(const Canvas& canvas, double x, double y, double size, const Colour& hue)
{
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size * 0.75, size);
    softSpot(cr, 0, 0.1, 1.3, hue.withAlpha(0.5));
    cairo_pattern_t* fire = cairo_pattern_create_radial(0, 0.45, 0.05, 0, 0.2, 1.1);
    hue.lighter(0.8).stop(fire, 0);
    hue.lighter(0.2).stop(fire, 0.45);
    hue.darker(0.25).stop(fire, 1);
    emblem::flamePath(cr);
    cairo_set_source(cr, fire);
    cairo_fill(cr);
    cairo_pattern_destroy(fire);
    cairo_restore(cr);
}

void writeTargets(Output& output)
{
    const Plate p;
    const double k = p.scale();
    const Colour red = palette::cellColours[0].hue;
    const Colour blue = palette::cellColours[1].hue;
    {
        // First phase: pair the colours, mean masks to follow.
        Canvas canvas(targetWidth, targetHeight);
        paintMedallion(canvas, p, 1);
        colourFlame(canvas, p.atX(-14), p.atY(-4), 18 * k, red);
        colourFlame(canvas, p.atX(14), p.atY(-4), 18 * k, blue);
        paintMask(canvas, p.x, p.atY(24), 11 * k, maskLook("mean"), 5);
        output.write("frames/map/target_1.png", canvas);
    }
    {
        // First phase of a level with no mean mask: the pair alone.
        Canvas canvas(targetWidth, targetHeight);
        paintMedallion(canvas, p, 2);
        colourFlame(canvas, p.atX(-14), p.atY(2), 22 * k, red);
        colourFlame(canvas, p.atX(14), p.atY(2), 22 * k, blue);
        output.write("frames/map/target_12.png", canvas);
    }
    {
        // Gathering: collect the mean masks.
        Canvas canvas(targetWidth, targetHeight);
        paintMedallion(canvas, p, 3);
        paintMask(canvas, p.x, p.atY(1), 33 * k, maskLook("mean"), 6);
        output.write("frames/map/target_2.png", canvas);
    }
    {
        // Gathering without mean masks: go back to the start.
        Canvas canvas(targetWidth, targetHeight);
        paintMedallion(canvas, p, 4);
        paintMask(canvas, p.x, p.atY(6), 28 * k, maskLook("start"), 7);
        cairo_save(canvas.cr());
        cairo_translate(canvas.cr(), p.x, p.atY(-25));
        cairo_scale(canvas.cr(), 11 * k, 11 * k);
        emblem::curledArrow(canvas.cr(), palette::gold, 0.22);
        cairo_restore(canvas.cr());
        output.write("frames/map/target_22.png", canvas);
    }
    {
        // Every mean mask found: the start shines, go back to it.
        Canvas canvas(targetWidth, targetHeight);
        paintMedallion(canvas, p, 5);
        softSpot(canvas.cr(), p.x, p.y, p.radius * 0.8, palette::gold.withAlpha(0.55));
        cairo_save(canvas.cr());
        cairo_translate(canvas.cr(), p.x, p.y);
        cairo_scale(canvas.cr(), 30 * k, 30 * k);
        emblem::sun(canvas.cr(), Colour::hex(0xfff4c8), 16);
        cairo_scale(canvas.cr(), 0.7, 0.7);
        emblem::sun(canvas.cr(), palette::gold, 16);
        cairo_restore(canvas.cr());
        output.write("frames/map/target_3.png", canvas);
    }
}

}  // namespace

void writeMapFrames(Output& output)
{
    struct Variant
    {
        std::string suffix;
        Colour colour;
    };
    for (const Variant& variant : {Variant{"", pathLight}, Variant{"_red", pathRed}}) {
        const auto write = [&](const std::string& name, const Canvas& canvas) {
            output.write("frames/map/" + name + variant.suffix + ".png", canvas);
        };
        {
            Canvas canvas(48, 48);
            paintDot(canvas, variant.colour, 10);
            write("mapdot", canvas);
        }
        {
            Canvas canvas(10, 10);
            paintDot(canvas, variant.colour, 3.5);
            write("dotmappath", canvas);
        }
        {
            // The connectors' long side is their length on the mini maps: keep it short.
            Canvas canvas(24, 6);
            paintConnector(canvas, variant.colour);
            write("hmappath", canvas);
        }
        {
            Canvas canvas(6, 24);
            paintConnector(canvas, variant.colour);
            write("vmappath", canvas);
        }
        {
            Canvas canvas(10, 14);
            paintExit(canvas, variant.colour, false);
            write("upmappath", canvas);
        }
        {
            Canvas canvas(10, 14);
            paintExit(canvas, variant.colour, true);
            write("downmappath", canvas);
        }
    }
    writeTargets(output);
}

}  // namespace picgen
