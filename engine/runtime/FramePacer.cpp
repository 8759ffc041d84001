/*
 * Turns uneven display times into whole ticks with integer arithmetic: Advance adds to an
 * accumulator and takes every whole tick out, so less than one tick remains for alpha to report as
 * a fraction.
 */
#include "engine/runtime/FramePacer.hpp"

#include <algorithm>
#include <cmath>

namespace ef {
namespace {

int64_t ToNanoseconds(double seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    return static_cast<int64_t>(std::llround(std::min(seconds, 3600.0) * 1e9));
}

}  // namespace

FramePacer::FramePacer(double tick, double maxFrame)
    : tickNs_(std::max<int64_t>(1, ToNanoseconds(tick))),
      maxFrameNs_(std::max<int64_t>(1, ToNanoseconds(maxFrame))) {}

int FramePacer::Advance(double elapsed) {
    int64_t ns = std::min(ToNanoseconds(elapsed), maxFrameNs_);
    // Nearest whole number of ticks, in nanoseconds: at 1/60 s, 16.9 ms lies 0.23 ms from 16.67 ms
    // and counts as exactly one.
    const int64_t whole = (ns + tickNs_ / 2) / tickNs_ * tickNs_;
    if (whole > 0 && std::llabs(ns - whole) <= ToNanoseconds(kSnap)) ns = whole;
    accumulatedNs_ += ns;
    const int64_t due = accumulatedNs_ / tickNs_;
    accumulatedNs_ -= due * tickNs_;
    return static_cast<int>(due);
}

float FramePacer::alpha() const {
    return static_cast<float>(static_cast<double>(accumulatedNs_) / static_cast<double>(tickNs_));
}

}  // namespace ef
