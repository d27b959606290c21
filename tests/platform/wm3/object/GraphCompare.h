#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/wm3/object/Object.h"

// Success when the graphs from the two root lists have the same shape and
// the same values (floats bit for bit): the objects correspond one to one,
// shared references and cycles included, and no object is in both.
::testing::AssertionResult SameGraph(const std::vector<Wm3::Object*>& rkFirst,
                                     const std::vector<Wm3::Object*>& rkSecond);
