#pragma once

namespace Collision {

// A node of an intrusive circular doubly linked list. A list is a head node
// and the nodes linked after it; a node in no list points at itself. Every
// node takes itself out of its list when it is destroyed, so a list never
// holds a destroyed node, whatever order its members and its head die in.
class ListNode
{
public:
    ListNode() : m_pkPrev(this), m_pkNext(this) {}
    ~ListNode() { Unlink(); }

    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    // For a member: whether it is in a list. For a head: whether its list
    // has members.
    bool IsLinked() const { return m_pkNext != this; }

    // Links this node directly after pkNode (a head or a member), taking it
    // out of any list it is in first.
    void LinkAfter(ListNode* pkNode);

    // Takes the node out of its list; does nothing when it is in none.
    void Unlink();

    ListNode* GetNext() const { return m_pkNext; }

private:
    ListNode* m_pkPrev;
    ListNode* m_pkNext;
};

}  // namespace Collision
