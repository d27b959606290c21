#pragma once

#include <memory>
#include <vector>

#include "base/core/String.h"

namespace Wm3 {

// A description tree for debug views: a fixed number of string slots and of
// child slots, chosen at construction. Unset string slots are empty and unset
// child slots are null.
class StringTree
{
public:
    StringTree(int iStringQuantity, int iChildQuantity);

    int GetStringQuantity() const { return static_cast<int>(m_kStrings.size()); }
    int GetChildQuantity() const { return static_cast<int>(m_kChildren.size()); }

    // Setters ignore an index outside the slots; getters answer with the
    // empty string or null there.
    void SetString(int i, const String& rkText);
    const String& GetString(int i) const;
    void SetChild(int i, std::unique_ptr<StringTree> pkChild);
    const StringTree* GetChild(int i) const;

    // One line per string, each child's lines below its parent's indented by
    // two more spaces; empty string slots and null children give no line.
    String ToText() const;

private:
    void AppendText(String& rkText, int iDepth) const;

    std::vector<String> m_kStrings;
    std::vector<std::unique_ptr<StringTree>> m_kChildren;
};

}  // namespace Wm3
