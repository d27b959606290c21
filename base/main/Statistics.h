#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"

namespace Wm3 {

// A node of a statistics tree: an identifying text, named counters and child
// nodes, which it owns. The process's root is only pointed to (SetRoot): its
// owner deletes it, and a root that is deleted clears the pointer itself.
class Statistics
{
public:
    explicit Statistics(const char* id);
    // Deletes the children; clears the root when this node is the root.
    virtual ~Statistics();

    Statistics(const Statistics&) = delete;
    Statistics& operator=(const Statistics&) = delete;

    const String& GetId() const { return m_kId; }

    // Takes ownership of child.
    void AttachChild(Statistics* child);
    int GetChildQuantity() const { return m_kChildren.GetQuantity(); }
    Statistics* GetChild(int i) const;
    // The first child with that id, or null.
    Statistics* FindChild(const String& id) const;

    // Adds a counter at 0; its index.
    int AddCounter(const char* name);
    // Adds amount to a counter, unless the node is frozen.
    void Count(int counter, int amount = 1);
    int GetCounter(int counter) const;

    // Sets every counter of this node and of the nodes below it to 0.
    void Reset();

    // Freezes (no counting) or thaws this node and the nodes below it.
    void Freeze(bool frozen);
    bool IsFrozen() const { return m_bFrozen; }

    // The report text: "id name=value name=value ...".
    virtual String Generate() const;

    static void SetRoot(Statistics* root) { ms_pkRoot = root; }
    static Statistics* GetRoot() { return ms_pkRoot; }

    // The node reached from the root by taking, for each of the first count
    // ids in turn, the child of that id; null when there is no root or a step
    // is not found. With count 0 the root itself.
    static Statistics* FindFromRoot(const TArray<String>& ids, int count);

private:
    struct Counter
    {
        String Name;
        int Value = 0;
    };

    String m_kId;
    TArray<Statistics*> m_kChildren;
    TArray<Counter> m_kCounters;
    bool m_bFrozen = false;

    static Statistics* ms_pkRoot;
};

}  // namespace Wm3
