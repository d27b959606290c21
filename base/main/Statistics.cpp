/*
 * Keeps a tree of counters in which destruction, Reset and Freeze recurse from a node into its
 * children. Counters are addressed by the index AddCounter returned, children by index or id.
 * ms_pkRoot is shared by the whole process and is where FindFromRoot starts.
 */
#include "base/main/Statistics.h"

#include <string>

namespace Wm3 {

Statistics* Statistics::ms_pkRoot = nullptr;

Statistics::Statistics(const char* id) : m_kId(id) {}

Statistics::~Statistics()
{
    for (int i = 0; i < m_kChildren.GetQuantity(); ++i)
        delete m_kChildren[i];
    if (ms_pkRoot == this)
        ms_pkRoot = nullptr;
}

void Statistics::AttachChild(Statistics* child)
{
    // Null children are dropped here, which lets the loops over m_kChildren dereference every
    // entry unchecked.
    if (child)
        m_kChildren.Append(child);
}

Statistics* Statistics::GetChild(int i) const
{
    return i >= 0 && i < m_kChildren.GetQuantity() ? m_kChildren[i] : nullptr;
}

Statistics* Statistics::FindChild(const String& id) const
{
    for (int i = 0; i < m_kChildren.GetQuantity(); ++i)
    {
        if (m_kChildren[i]->GetId() == id)
            return m_kChildren[i];
    }
    return nullptr;
}

int Statistics::AddCounter(const char* name)
{
    return m_kCounters.Append(Counter{String(name), 0});
}

void Statistics::Count(int counter, int amount)
{
    // A frozen node or an unknown index leaves the counters as they are, without an error.
    if (!m_bFrozen && counter >= 0 && counter < m_kCounters.GetQuantity())
        m_kCounters[counter].Value += amount;
}

int Statistics::GetCounter(int counter) const
{
    return counter >= 0 && counter < m_kCounters.GetQuantity() ? m_kCounters[counter].Value : 0;
}

void Statistics::Reset()
{
    for (int i = 0; i < m_kCounters.GetQuantity(); ++i)
        m_kCounters[i].Value = 0;
    for (int i = 0; i < m_kChildren.GetQuantity(); ++i)
        m_kChildren[i]->Reset();
}

void Statistics::Freeze(bool frozen)
{
    // The flag is stored per node, so a child attached later keeps its own state until the next
    // call.
    m_bFrozen = frozen;
    for (int i = 0; i < m_kChildren.GetQuantity(); ++i)
        m_kChildren[i]->Freeze(frozen);
}

String Statistics::Generate() const
{
    // A node main with counters a at 1 and b at 2 gives main a=1 b=2.
    std::string text = static_cast<const char*>(m_kId);
    for (int i = 0; i < m_kCounters.GetQuantity(); ++i)
    {
        text += ' ';
        text += static_cast<const char*>(m_kCounters[i].Name);
        text += '=';
        text += std::to_string(m_kCounters[i].Value);
    }
    return String(text.c_str());
}

Statistics* Statistics::FindFromRoot(const TArray<String>& ids, int count)
{
    Statistics* node = ms_pkRoot;
    for (int i = 0; node && i < count && i < ids.GetQuantity(); ++i)
        node = node->FindChild(ids[i]);
    return node;
}

}  // namespace Wm3
