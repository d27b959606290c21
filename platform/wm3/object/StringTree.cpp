/*
 * Flattens a tree of strings into indented text by a depth-first walk: ToText starts AppendText at
 * depth 0, and each node writes its own strings before its children's.
 */
#include "platform/wm3/object/StringTree.h"

#include <utility>

namespace Wm3 {

// A negative quantity counts as 0, as the cast to size_t would turn it into a huge size.
StringTree::StringTree(int iStringQuantity, int iChildQuantity)
    : m_kStrings(static_cast<size_t>(iStringQuantity > 0 ? iStringQuantity : 0)),
      m_kChildren(static_cast<size_t>(iChildQuantity > 0 ? iChildQuantity : 0))
{
}

void StringTree::SetString(int i, const String& rkText)
{
    if (i >= 0 && i < GetStringQuantity())
        m_kStrings[static_cast<size_t>(i)] = rkText;
}

const String& StringTree::GetString(int i) const
{
    // Static, so that the reference returned for a bad index outlives the call.
    static const String s_kEmpty;
    return i >= 0 && i < GetStringQuantity() ? m_kStrings[static_cast<size_t>(i)] : s_kEmpty;
}

// The node takes ownership; a child offered for a bad index is destroyed.
void StringTree::SetChild(int i, std::unique_ptr<StringTree> pkChild)
{
    if (i >= 0 && i < GetChildQuantity())
        m_kChildren[static_cast<size_t>(i)] = std::move(pkChild);
}

const StringTree* StringTree::GetChild(int i) const
{
    return i >= 0 && i < GetChildQuantity() ? m_kChildren[static_cast<size_t>(i)].get() : nullptr;
}

String StringTree::ToText() const
{
    String kText;
    AppendText(kText, 0);
    return kText;
}

void StringTree::AppendText(String& rkText, int iDepth) const
{
    // Depth 2 gives four spaces.
    String kPrefix;
    for (int i = 0; i < iDepth; ++i)
        kPrefix += "  ";
    for (const String& rkString : m_kStrings)
    {
        if (rkString.GetLength() > 0)
            rkText += kPrefix + rkString + "\n";
    }
    for (const std::unique_ptr<StringTree>& rpkChild : m_kChildren)
    {
        if (rpkChild)
            rpkChild->AppendText(rkText, iDepth + 1);
    }
}

}  // namespace Wm3
