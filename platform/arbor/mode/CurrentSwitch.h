#pragma once

namespace Wm3 {

// The current one of a set of objects (an application's modes, a mode's
// states), switched at once with notifications. A switch notifies the one
// left, then makes the new one current and notifies it, so that code after
// the call sees the new one. Switching to the current one leaves and enters
// it again. Handlers may switch again:
// - from inside entering: the inner switch happens after the outer one, as
//   if called right after it;
// - from inside leaving (while there is no current one): the inner switch
//   wins, with the one being left as its previous one, and the outer switch
//   ends without entering its own.
template <class T>
class CurrentSwitch
{
public:
    T* Get() const { return m_pkCurrent; }

    // rkLeave(T*) is called for the previous one when there is one, then
    // rkEnter(T* next, T* previous) for the next one when it is not null.
    template <class Leave, class Enter>
    void Switch(T* pkNext, const Leave& rkLeave, const Enter& rkEnter)
    {
        T* pkPrevious = m_pkCurrent;
        const unsigned int uiSwitch = ++m_uiSwitches;
        if (pkPrevious)
        {
            T* pkOuterLeaving = m_pkLeaving;
            m_pkLeaving = pkPrevious;
            m_pkCurrent = nullptr;
            rkLeave(pkPrevious);
            m_pkLeaving = pkOuterLeaving;
            if (uiSwitch != m_uiSwitches)
                return;
        }
        else
        {
            pkPrevious = m_pkLeaving;
        }
        m_pkCurrent = pkNext;
        if (pkNext)
            rkEnter(pkNext, pkPrevious);
    }

    // Drops pkObject without notifying it when it is current.
    void Forget(const T* pkObject)
    {
        if (m_pkCurrent == pkObject)
            m_pkCurrent = nullptr;
    }

private:
    T* m_pkCurrent = nullptr;
    T* m_pkLeaving = nullptr;  // the one being left while its handler runs
    unsigned int m_uiSwitches = 0;
};

}  // namespace Wm3
