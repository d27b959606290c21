#include "platform/arbor/xml/XmlParser.h"

#include "base/log/Log.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace Wm3 {

namespace {

// The parser uses about 300 bytes of stack per element level; a level needs
// at least one '<' of the text, so a stack of this much per '<' (plus a base)
// cannot run out.
constexpr size_t STACK_PER_ANGLE_BRACKET = 1024;
constexpr size_t BASE_STACK = size_t(1) << 20;
constexpr size_t MAX_STACK = size_t(1) << 30;
constexpr size_t STACK_GRANULE = size_t(1) << 16;

// The offset of the first byte that does not belong to a well-formed UTF-8
// sequence (no overlong forms, no surrogates, nothing above U+10FFFF), or size.
size_t FindInvalidUtf8(const unsigned char* bytes, size_t size)
{
    size_t i = 0;
    while (i < size)
    {
        const unsigned int lead = bytes[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        size_t following = 0;
        unsigned int low = 0x80;
        unsigned int high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            following = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            following = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            following = 3;
        else
            return i;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
        else if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
        if (size - i - 1 < following || bytes[i + 1] < low || bytes[i + 1] > high)
            return i;
        for (size_t k = 2; k <= following; ++k)
        {
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF)
                return i;
        }
        i += following + 1;
    }
    return size;
}

// The index just past the first `terminator` at or after from, or npos.
size_t After(std::string_view text, size_t from, std::string_view terminator)
{
    const size_t found = text.find(terminator, std::min(from, text.size()));
    return found == std::string_view::npos ? found : found + terminator.size();
}

// The index just past the '>' that ends the tag whose name starts at from
// (quoted attribute values may hold '>'), or npos; selfClosing tells whether
// it is an empty-element tag, attributes how many '=' stand outside its
// quoted values (one per attribute).
size_t AfterTag(std::string_view text, size_t from, bool& selfClosing, int& attributes)
{
    char last = '\0';
    attributes = 0;
    for (size_t i = from; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '>')
        {
            selfClosing = last == '/';
            return i + 1;
        }
        if (c == '=')
            ++attributes;
        if (c == '"' || c == '\'')
        {
            i = text.find(c, i + 1);
            if (i == std::string_view::npos)
                return i;
        }
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            last = c;
    }
    return std::string_view::npos;
}

// What the markup of a text read as well-formed XML amounts to: tags with
// quoted attribute values, end tags, empty-element tags, comments, CDATA
// sections and other "<!" and "<?" constructs.
struct MarkupCounts
{
    int deepest = 0;
    size_t nodes = 0;
    int mostAttributes = 0;
};

// The parser's time grows with the square of the nesting and of an
// element's attributes, so documents beyond the limits are refused before
// parsing. Malformed text may hide its nesting from this count, which
// ElementDepth catches after parsing; a quote the count misreads inside a
// tag is one the parser refuses, so it cannot hide attributes.
MarkupCounts CountMarkup(std::string_view text)
{
    MarkupCounts counts;
    int depth = 0;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos)
    {
        const std::string_view rest = text.substr(at);
        size_t end = 0;
        if (rest.starts_with("</"))
        {
            depth = std::max(depth - 1, 0);
            end = After(text, at + 2, ">");
        }
        else if (rest.starts_with("<!--"))
        {
            ++counts.nodes;
            end = After(text, at + 4, "-->");
        }
        else if (rest.starts_with("<![CDATA["))
        {
            ++counts.nodes;
            end = After(text, at + 9, "]]>");
        }
        else if (rest.starts_with("<!") || rest.starts_with("<?"))
        {
            ++counts.nodes;
            end = After(text, at + 2, ">");
        }
        else
        {
            ++counts.nodes;
            counts.deepest = std::max(counts.deepest, ++depth);
            bool selfClosing = false;
            int attributes = 0;
            end = AfterTag(text, at + 1, selfClosing, attributes);
            counts.mostAttributes = std::max(counts.mostAttributes, attributes);
            if (selfClosing)
                --depth;
        }
        if (end == std::string_view::npos)
            break;
        at = end;
    }
    return counts;
}

// The deepest element level of the document (its root element is level 1),
// found without recursion.
int ElementDepth(const TiXmlDocument& document)
{
    int deepest = 0;
    int level = 1;
    const TiXmlNode* node = document.FirstChild();
    while (node)
    {
        if (node->Type() == TiXmlNode::TINYXML_ELEMENT)
            deepest = std::max(deepest, level);
        if (const TiXmlNode* child = node->FirstChild())
        {
            node = child;
            ++level;
            continue;
        }
        while (node != &document && !node->NextSibling())
        {
            node = node->Parent();
            --level;
        }
        node = node == &document ? nullptr : node->NextSibling();
    }
    return deepest;
}

// One parse, run on its own thread. A document that is refused is also
// destroyed there, since its destruction recurses as deep as its parse.
struct ParseJob
{
    const char* m_acText;
    std::unique_ptr<TiXmlDocument> m_pkDocument;
    std::string m_kError;
};

void* RunParseJob(void* argument)
{
    ParseJob& job = *static_cast<ParseJob*>(argument);
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(job.m_acText, nullptr, TIXML_ENCODING_UTF8);
    if (document->Error())
    {
        job.m_kError = document->ErrorDesc();
        if (document->ErrorRow() > 0)
            job.m_kError += " at line " + std::to_string(document->ErrorRow()) + ", column " +
                            std::to_string(document->ErrorCol());
    }
    else if (!document->RootElement())
    {
        job.m_kError = "no root element";
    }
    else if (ElementDepth(*document) > MAX_XML_DEPTH)
    {
        job.m_kError = "elements nested deeper than " + std::to_string(MAX_XML_DEPTH) + " levels";
    }
    else
    {
        job.m_pkDocument = std::move(document);
    }
    return nullptr;
}

// Runs the job on a thread with the given stack; false when no such thread
// could be made.
bool RunOnStack(ParseJob& job, size_t stackSize)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, stackSize) == 0 &&
                         pthread_create(&thread, &attributes, RunParseJob, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (started)
        pthread_join(thread, nullptr);
    return started;
}

}  // namespace

std::unique_ptr<TiXmlDocument> ParseXmlDocument(const char* bytes, size_t size, const char* name)
{
    const char* shownName = name ? name : "";
    if (!bytes && size > 0)
        return nullptr;
    if (size > MAX_XML_BYTES)
    {
        LogError("%s: not read (%zu bytes, more than the %zu bytes a document may have)", shownName, size,
                 MAX_XML_BYTES);
        return nullptr;
    }
    if (size > 0 && std::memchr(bytes, '\0', size))
    {
        LogError("%s: not a valid XML document (a NUL byte)", shownName);
        return nullptr;
    }
    const size_t invalid = FindInvalidUtf8(reinterpret_cast<const unsigned char*>(bytes), size);
    if (invalid < size)
    {
        LogError("%s: not a valid XML document (not UTF-8 at byte %zu)", shownName, invalid);
        return nullptr;
    }

    const MarkupCounts counts = CountMarkup(std::string_view(bytes ? bytes : "", size));
    if (counts.deepest > MAX_XML_DEPTH)
    {
        LogError("%s: not a valid XML document (elements nested deeper than %d levels)", shownName,
                 MAX_XML_DEPTH);
        return nullptr;
    }
    if (counts.mostAttributes > MAX_XML_ATTRIBUTES)
    {
        LogError("%s: not read (an element has more than the %d attributes an element may have)", shownName,
                 MAX_XML_ATTRIBUTES);
        return nullptr;
    }
    if (counts.nodes > MAX_XML_NODES)
    {
        LogError("%s: not read (more than the %zu elements and other nodes a document may have)", shownName,
                 MAX_XML_NODES);
        return nullptr;
    }

    const size_t brackets = static_cast<size_t>(std::count(bytes, bytes + size, '<'));
    if (brackets > (MAX_STACK - BASE_STACK) / STACK_PER_ANGLE_BRACKET)
    {
        LogError("%s: not read (%zu '<' characters are more than one parse may take)", shownName,
                 brackets);
        return nullptr;
    }
    size_t stackSize = BASE_STACK + brackets * STACK_PER_ANGLE_BRACKET;
    stackSize = (stackSize + STACK_GRANULE - 1) / STACK_GRANULE * STACK_GRANULE;

    const std::string text(bytes ? bytes : "", size);

    ParseJob job{text.c_str(), nullptr, std::string()};
    if (!RunOnStack(job, stackSize))
    {
        LogError("%s: not read (no parser thread with a %zu-byte stack)", shownName, stackSize);
        return nullptr;
    }
    if (!job.m_pkDocument)
        LogError("%s: not a valid XML document (%s)", shownName, job.m_kError.c_str());
    return std::move(job.m_pkDocument);
}

}  // namespace Wm3
