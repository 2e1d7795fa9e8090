#pragma once

// Graphics constants of the emitter's blend-function record. The values are the
// enumeration's own indices, not the numbers of any graphics library.
enum class GL {
    SRC_ALPHA,
    ONE_MINUS_SRC_ALPHA,
    LINEAR,
    REPEAT,
    CLAMP_TO_EDGE,
    NEAREST,
    FLOAT,
    UNSIGNED_BYTE,
    UNSIGNED_SHORT,
    TRIANGLES,
    ONE,
};
