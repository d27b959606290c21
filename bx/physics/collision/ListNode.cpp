/*
 * Splices circular list nodes in constant time, with no null checks.
 */
#include "bx/physics/collision/ListNode.h"

namespace Collision {

void ListNode::LinkAfter(ListNode* pkNode)
{
    Unlink();
    m_pkPrev = pkNode;
    m_pkNext = pkNode->m_pkNext;
    pkNode->m_pkNext->m_pkPrev = this;
    pkNode->m_pkNext = this;
}

void ListNode::Unlink()
{
    m_pkPrev->m_pkNext = m_pkNext;
    m_pkNext->m_pkPrev = m_pkPrev;
    // Self-links make a repeated Unlink, as in the destructor, harmless.
    m_pkPrev = this;
    m_pkNext = this;
}

}  // namespace Collision
