/*
 * Gathers the engine's compile-time switches and numbers as static constexpr members of a class
 * that can never be instantiated, so each is read as ASConfig::NAME and costs nothing at run time.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The particle engine's configuration constants. Only ASCONTENT_SCALE_FACTOR is read: the
// emitter scales per-particle lengths and speeds by it.
class ASConfig
{
public:
    ASConfig() = delete;

    static constexpr bool ASFIX_ARTIFACTS_BY_STRECHING_TEXEL = false;
    static constexpr bool ASFONT_LABEL_SUPPORT = true;
    static constexpr bool ASDIRECTOR_FAST_FPS = true;
    static constexpr double ASDIRECTOR_FPS_INTERVAL = 0.1;
    static constexpr bool ASDIRECTOR_DISPATCH_FAST_EVENTS = false;
    static constexpr bool ASCOCOSNODE_RENDER_SUBPIXEL = true;
    static constexpr bool ASSPRITEBATCHNODE_RENDER_SUBPIXEL = true;
    static constexpr bool ASUSES_VBO = true;
    static constexpr bool ASNODE_TRANSFORM_USING_AFFINE_MATRIX = true;
    static constexpr bool ASOPTIMIZE_BLEND_FUNC_FOR_PREMULTIPLIED_ALPHA = true;
    static constexpr bool ASTEXTURE_ATLAS_USE_TRIANGLE_STRIP = false;
    static constexpr bool ASTEXTURE_NPOT_SUPPORT = false;
    static constexpr bool ASRETINA_DISPLAY_SUPPORT = true;
    // A string_view constant, so the suffix lives in static storage and needs no allocation.
    static constexpr std::string_view ASRETINA_DISPLAY_FILENAME_SUFFIX = "-hd";
    static constexpr bool ASUSE_LA88_LABELS_ON_NEON_ARCH = false;
    static constexpr bool ASSPRITE_DEBUG_DRAW = false;
    static constexpr bool ASSPRITEBATCHNODE_DEBUG_DRAW = false;
    static constexpr bool ASLABELBMFONT_DEBUG_DRAW = false;
    static constexpr bool ASLABELATLAS_DEBUG_DRAW = false;
    static constexpr bool ASIS_RETINA_DISPLAY_SUPPORTED = false;
    static constexpr bool ASENABLE_PROFILERS = false;
    // At 1, every multiplication by this factor in initParticle leaves its value unchanged: a
    // speed of 100 gives a velocity of length 100 pixels per second, and a start size of 32 stays
    // 32.
    static constexpr std::int32_t ASCONTENT_SCALE_FACTOR = 1;
};
