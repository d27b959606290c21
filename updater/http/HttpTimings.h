#pragma once

#include <cstddef>

// The HTTP client's limits. Set before the first connection is made; the
// defaults are the client's normal values.
struct HttpTimings
{
    // The longest wait of a connection's worker between two steps.
    int m_iStepMilliseconds = 200;
    // A transfer that is not connected within this time ends.
    int m_iConnectSeconds = 30;
    // The answer must begin this long after the request, and no pause
    // within it may be longer.
    int m_iAnswerMilliseconds = 60000;
    // A longer answer is refused.
    std::size_t m_uiMaximumAnswerBytes = std::size_t(1) << 30;
};

HttpTimings& GetHttpTimings();
