/*
 * A full ring drops its oldest stamp before the new one is written; the trim loop then stops at
 * the new stamp at the latest, so the answer is never below 1.
 */
#include "app/FrameRing.h"

std::int32_t FrameRing::countFrame(double now)
{
    if (count_ == CAPACITY) {
        oldest_ = (oldest_ + 1) % CAPACITY;
        --count_;
    }
    stamps_[(oldest_ + count_) % CAPACITY] = now;
    ++count_;
    while (stamps_[oldest_] < now - 1.0) {
        oldest_ = (oldest_ + 1) % CAPACITY;
        --count_;
    }
    return static_cast<std::int32_t>(count_);
}

void FrameRing::clear()
{
    oldest_ = 0;
    count_ = 0;
}
