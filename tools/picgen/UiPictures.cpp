#include "tools/picgen/UiPictures.h"

#include "tools/picgen/Effects.h"
#include "tools/picgen/MaskKinds.h"
#include "tools/picgen/MaskShape.h"
#include "tools/picgen/Palette.h"

#include <cmath>

namespace picgen {
namespace {

// Menu buttons. The label (ubuntip, about 20 px) starts at x = 60 and the longest menu
// label runs to about 16 characters, so the plate leaves room for 200+ px of text.
constexpr int buttonWidth = 300;
constexpr int buttonHeight = 46;

// A brushed plate: full on the left, fraying out to the right.
void platePath(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, h * 0.5, 3);
    cairo_curve_to(cr, w * 0.5, 1, w * 0.85, 4, w - 4, h * 0.45);
    cairo_curve_to(cr, w * 0.85, h - 3, w * 0.5, h - 1, h * 0.5, h - 3);
    cairo_arc(cr, h * 0.5, h * 0.5, h * 0.5 - 3, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void diamond(cairo_t* cr, double x, double y, double r)
{
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.7, y);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r * 0.7, y);
    cairo_close_path(cr);
}

void writeButtons(Output& output)
{
    const double w = buttonWidth;
    const double h = buttonHeight;
    {
        Canvas canvas(buttonWidth, buttonHeight);
        cairo_t* cr = canvas.cr();
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, w, 0);
        palette::night.lighter(0.07).withAlpha(0.8).stop(fade, 0);
        palette::night.lighter(0.05).withAlpha(0.6).stop(fade, 0.7);
        palette::night.withAlpha(0.0).stop(fade, 1);
        platePath(cr, w, h);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
        Rng rng(31);
        cairo_save(cr);
        platePath(cr, w, h);
        cairo_clip(cr);
        wash(cr, rng, Colour::hex(0x283050), 0, 0, w * 0.7, h, 16, 0.2);
        cairo_restore(cr);
        // the thin gold line under the label, fading out to the right
        cairo_pattern_t* line = cairo_pattern_create_linear(36, 0, w - 20, 0);
        palette::gold.withAlpha(0.85).stop(line, 0);
        palette::gold.withAlpha(0.0).stop(line, 1);
        cairo_move_to(cr, 36, h - 7.5);
        cairo_line_to(cr, w - 20, h - 7.5);
        cairo_set_source(cr, line);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_pattern_destroy(line);
        diamond(cr, 38, h / 2, 6);
        palette::gold.withAlpha(0.55).use(cr);
        cairo_fill(cr);
        grain(canvas, 32, 12, 0.06, 0.05);
        output.write("ui/button_back.png", canvas);
    }
    {
        // "on": warm light behind the label and a bright bullet.
        Canvas canvas(buttonWidth, buttonHeight);
        cairo_t* cr = canvas.cr();
        cairo_save(cr);
        cairo_translate(cr, 150, h / 2);
        cairo_scale(cr, 6.0, 1.0);
        softSpot(cr, 0, 0, h * 0.62, palette::gold.withAlpha(0.35));
        cairo_restore(cr);
        softSpot(cr, 38, h / 2, 16, palette::gold.withAlpha(0.7));
        diamond(cr, 38, h / 2, 7);
        Colour::hex(0xfff0c0).use(cr);
        cairo_fill(cr);
        cairo_pattern_t* line = cairo_pattern_create_linear(36, 0, w - 20, 0);
        Colour::hex(0xffe9a8).stop(line, 0);
        palette::gold.withAlpha(0.0).stop(line, 1);
        cairo_move_to(cr, 36, h - 7.5);
        cairo_line_to(cr, w - 20, h - 7.5);
        cairo_set_source(cr, line);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_pattern_destroy(line);
        output.write("ui/button_on.png", canvas);
    }
    {
        // "off" lies over the label: a light veil that only dims it.
        Canvas canvas(buttonWidth, buttonHeight);
        cairo_t* cr = canvas.cr();
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, w, 0);
        palette::night.withAlpha(0.38).stop(fade, 0);
        palette::night.withAlpha(0.30).stop(fade, 0.75);
        palette::night.withAlpha(0.0).stop(fade, 1);
        platePath(cr, w, h);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
        output.write("ui/button_off.png", canvas);
    }
}

void writeSteps(Output& output)
{
    // The mean-mask counter's icon; the count is written to its right, centred on the
    // picture's height. The counter's foot stands just above the countdown bar, so the
    // icon sits in the middle of a taller, mostly clear picture to rise above the bar.
    Canvas canvas(48, 104);
    paintMask(canvas, 24, 53, 21, maskLook("mean"), 77);
    output.write("ui/steps.png", canvas);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void writeTimer(Output& output)
{
    // The rainbow, the black border of the same size (its width is the travel of the black
    // mask) and the light frame above them; both borders are open in the middle.
    const int w = 400;
    const int h = 16;
    {
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        cairo_pattern_t* bands = cairo_pattern_create_linear(0, 0, w, 0);
        const int order[] = {0, 4, 3, 2, 7, 1, 5, 6};
        for (int i = 0; i < 8; ++i) {
            palette::cellColours[static_cast<std::size_t>(order[i])].hue.stop(bands, i / 7.0);
        }
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, bands);
        cairo_fill(cr);
        cairo_pattern_destroy(bands);
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 0, 0, h);
        Colour::hex(0xffffff, 0.35).stop(gloss, 0);
        Colour::hex(0xffffff, 0.0).stop(gloss, 0.5);
        Colour::hex(0x000000, 0.25).stop(gloss, 1);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
        grain(canvas, 91, 8, 0.08, 0.06);
        output.write("ui/timer_rainbow.png", canvas);
    }
    {
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        cairo_rectangle(cr, 1, 1, w - 2, h - 2);
        palette::ink.use(cr);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        output.write("ui/timer_blackborder.png", canvas);
    }
    {
        const int fw = w + 12;
        const int fh = h + 12;
        Canvas canvas(fw, fh);
        cairo_t* cr = canvas.cr();
        roundedRect(cr, 3.5, 3.5, fw - 7, fh - 7, (fh - 7) / 2.0);
        palette::gold.withAlpha(0.35).use(cr);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        roundedRect(cr, 4.5, 4.5, fw - 9, fh - 9, (fh - 9) / 2.0);
        palette::ivory.use(cr);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        output.write("ui/timer_whiteborder.png", canvas);
    }
}

void writeError(Output& output)
{
    // The broken mask shedding one ink tear from its left eye; the error text goes 50 px
    // below it.
    Canvas canvas(220, 220);
    const double cx = 110;
    const double cy = 105;
    const double radius = 96;
    paintMask(canvas, cx, cy, radius, maskLook("broken"), 13);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, radius, radius);
    // the trail it left down the cheek, then the drop itself
    cairo_move_to(cr, -mask::eyeX + 0.02, mask::eyeY + 0.10);
    cairo_curve_to(cr, -0.40, 0.10, -0.33, 0.22, -0.36, 0.40);
    brushStroke(cr, Colour::hex(0x1b2a4a, 0.75), 0.035);
    cairo_move_to(cr, -0.36, 0.40);
    cairo_curve_to(cr, -0.30, 0.50, -0.27, 0.58, -0.36, 0.62);
    cairo_curve_to(cr, -0.45, 0.58, -0.42, 0.50, -0.36, 0.40);
    cairo_close_path(cr);
    brushFill(cr, Colour::hex(0x2a3f6e), 0.04);
    cairo_restore(cr);
    output.write("ui/error.png", canvas);
}

}  // namespace

void writeUiPictures(Output& output)
{
    writeButtons(output);
    writeSteps(output);
    writeTimer(output);
    writeError(output);
}

}  // namespace picgen
