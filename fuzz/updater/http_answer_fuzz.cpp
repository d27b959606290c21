// HTTP answer headers: the reader stays inside the bytes it is given, and a
// header it finds complete ends inside them.
#include "updater/http/HttpAnswerHeader.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HttpAnswerHeader header;
    const bool bComplete = ReadHttpAnswerHeader(reinterpret_cast<const char*>(data), size, header);
    Require(bComplete == (header.m_uiLength > 0));
    Require(header.m_uiLength <= size);
    Require(header.m_iStatus >= 0 && header.m_iStatus < 1000);
    Require(header.m_iContentLength >= -1);
    Require(!header.m_bBadContentLength || header.m_iContentLength == -1);
    return 0;
}
