#pragma once

#include <cstdint>

namespace Collision {

// How many soup triangles this thread's segment queries and hull contacts
// have put to their tests (line tests and hull clips), for benchmarks and
// tests: they read the counts before and after the work they measure.
struct TriangleTestCount
{
    static inline thread_local uint64_t s_uiLineTests = 0;
    static inline thread_local uint64_t s_uiHullTests = 0;
};

}  // namespace Collision
