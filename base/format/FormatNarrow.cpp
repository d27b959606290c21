#include "base/format/FormatNarrow.h"

#include <cstdio>
#include <memory>

namespace Wm3 {

String FormatNarrowV(const char* format, va_list args)
{
    if (!format)
        return String();

    // Most texts fit the stack buffer; a longer one is formatted again into
    // a block of its exact size.
    char buffer[512];
    va_list measured;
    va_copy(measured, args);
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, measured);
    va_end(measured);
    if (length < 0)
        return String();
    if (static_cast<size_t>(length) < sizeof(buffer))
        return String(length, buffer);

    std::unique_ptr<char[]> block(new char[static_cast<size_t>(length) + 1]);
    std::vsnprintf(block.get(), static_cast<size_t>(length) + 1, format, args);
    return String(length, block.get());
}

String FormatNarrow(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    String text = FormatNarrowV(format, args);
    va_end(args);
    return text;
}

}  // namespace Wm3
