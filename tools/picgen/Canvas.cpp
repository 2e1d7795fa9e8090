/*
 * Owns one ARGB32 cairo image surface and the context that draws on it, and destroys both when the
 * canvas goes away. paintOver composites another canvas onto this one.
 */
#include "tools/picgen/Canvas.h"

#include <stdexcept>
#include <string>

namespace picgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_))
{
    // cairo_create on a failed surface returns a context in error, so checking the context covers
    // both allocations.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot make a picture of " + std::to_string(width) + " x " + std::to_string(height));
    }
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::paintOver(const Canvas& layer, double alpha) const
{
    // Flushing first makes pending drawing on the layer reach its pixels before they are read.
    cairo_surface_flush(layer.surface_);
    cairo_save(cr_);
    // The identity matrix and reset clip place the layer pixel for pixel, whatever transform or
    // clip this context holds. Save and restore give those back afterwards.
    cairo_identity_matrix(cr_);
    cairo_reset_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr_, layer.surface_, 0, 0);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

}  // namespace picgen
