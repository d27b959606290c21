/*
 * Decodes the bytes to text, cuts the text into pieces, notes which pieces begin a run, and
 * encodes the pieces from the first run on into the archived or the kept part. The pieces are
 * views into the decoded text, so it must stay unchanged until the last loop is done.
 */
#include "base/log/LogRuns.h"

#include <algorithm>
#include <vector>

namespace Wm3 {

namespace {

constexpr std::u16string_view RUN_MARKER = u"Starting System";

std::u16string DecodeUtf16Le(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}

void AppendUtf16Le(std::string& bytes, std::u16string_view text)
{
    for (char16_t c : text)
    {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
}

}  // namespace

LogRuns SplitLogRuns(std::string_view bytes)
{
    const std::u16string text = DecodeUtf16Le(bytes);
    std::vector<std::u16string_view> pieces;
    std::vector<size_t> runStarts;
    for (size_t start = 0; start < text.size();)
    {
        const size_t lineFeed = text.find(u'\n', start);
        const size_t lineEnd = lineFeed == std::u16string::npos ? text.size() : lineFeed + 1;
        const size_t end = std::min(lineEnd, start + LOG_READ_PIECE);
        std::u16string_view piece(text.data() + start, end - start);
        while (!piece.empty() && piece.front() == u'\xFEFF')
            piece.remove_prefix(1);
        if (piece.find(RUN_MARKER) != std::u16string_view::npos)
            runStarts.push_back(pieces.size());
        pieces.push_back(piece);
        start = end;
    }

    LogRuns runs;
    // With runs starting at pieces 3, 10 and 20, firstKept is 10: pieces 3 to 9 are archived and
    // the rest kept. With one or two runs it is 0, so nothing is archived.
    const size_t firstKept = runStarts.size() > 2 ? runStarts[runStarts.size() - 2] : 0;
    // Without a run the loop starts past the last piece, which leaves both parts empty.
    for (size_t i = runStarts.empty() ? pieces.size() : runStarts.front(); i < pieces.size(); ++i)
        AppendUtf16Le(i < firstKept ? runs.archived : runs.kept, pieces[i]);
    return runs;
}

}  // namespace Wm3
