/*
 * Computes the neighbour of a position in a row that wraps at both ends.
 */
#include "screens/RowIndex.h"

std::int32_t wrapIndex(std::int32_t index, std::int32_t step, std::int32_t length)
{
    if (length <= 0 || index < 0 || index >= length)
        return 0;
    // Only the sign of step counts, and zero moves forward: in a row of 3, index 0 with step -1
    // gives 2, and index 2 with step 5 gives 0.
    const std::int32_t moved = index + (step < 0 ? -1 : 1);
    if (moved < 0)
        return length - 1;
    return moved >= length ? 0 : moved;
}
