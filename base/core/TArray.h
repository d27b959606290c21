#pragma once

#include <algorithm>
#include <utility>

namespace Wm3 {

// Dynamic array with an explicit maximum and grow step. Growth follows this
// system's rule: an append past the maximum grows to the larger of
// maximum + grow step and 1.1 x maximum (truncated), so the base library's
// arrays (maximum 1, grow step 1) grow 1, 2, 3, ..., 10, 11, 12, ..., 110, 121.
template <class T>
class TArray
{
public:
    explicit TArray(int maxQuantity = 1, int growBy = 1)
        : m_iQuantity(0), m_iMaxQuantity(std::max(maxQuantity, 0)), m_iGrowBy(growBy),
          m_atArray(m_iMaxQuantity > 0 ? new T[m_iMaxQuantity]() : nullptr)
    {
    }

    TArray(const TArray& other)
        : m_iQuantity(other.m_iQuantity), m_iMaxQuantity(other.m_iMaxQuantity),
          m_iGrowBy(other.m_iGrowBy),
          m_atArray(m_iMaxQuantity > 0 ? new T[m_iMaxQuantity]() : nullptr)
    {
        std::copy(other.m_atArray, other.m_atArray + m_iQuantity, m_atArray);
    }

    TArray(TArray&& other) noexcept
        : m_iQuantity(std::exchange(other.m_iQuantity, 0)),
          m_iMaxQuantity(std::exchange(other.m_iMaxQuantity, 0)), m_iGrowBy(other.m_iGrowBy),
          m_atArray(std::exchange(other.m_atArray, nullptr))
    {
    }

    TArray& operator=(TArray other) noexcept
    {
        std::swap(m_iQuantity, other.m_iQuantity);
        std::swap(m_iMaxQuantity, other.m_iMaxQuantity);
        std::swap(m_iGrowBy, other.m_iGrowBy);
        std::swap(m_atArray, other.m_atArray);
        return *this;
    }

    ~TArray() { delete[] m_atArray; }

    int GetQuantity() const { return m_iQuantity; }
    int GetMaxQuantity() const { return m_iMaxQuantity; }
    int GetGrowBy() const { return m_iGrowBy; }
    T* GetArray() { return m_atArray; }
    const T* GetArray() const { return m_atArray; }

    // Element access with the index clamped into 0 .. quantity - 1. An array
    // without elements answers with a default element.
    T& operator[](int i)
    {
        if (m_iQuantity == 0)
            return Placeholder();
        return m_atArray[std::clamp(i, 0, m_iQuantity - 1)];
    }
    const T& operator[](int i) const { return const_cast<TArray&>(*this)[i]; }

    // Appends at index quantity - 1 and returns that index. With a grow step
    // of 0 or less a full array keeps its quantity and the new element
    // replaces the last one.
    int Append(const T& element)
    {
        if (m_iQuantity + 1 > m_iMaxQuantity)
        {
            if (m_iGrowBy > 0)
            {
                const int grown = static_cast<int>(1.1 * static_cast<double>(m_iMaxQuantity));
                SetMaxQuantity(std::max(m_iMaxQuantity + m_iGrowBy, grown), true);
            }
            else if (m_iMaxQuantity == 0)
            {
                SetMaxQuantity(1, true);
            }
            else
            {
                m_atArray[m_iQuantity - 1] = element;
                return m_iQuantity - 1;
            }
        }
        m_atArray[m_iQuantity] = element;
        return m_iQuantity++;
    }

    // Sets element i (a negative i counts as 0), growing the array in whole
    // grow steps when i lies at or past the maximum. An array that cannot
    // grow (grow step 0 or less) writes such an i into its last element.
    void SetElement(int i, const T& element)
    {
        i = std::max(i, 0);
        if (i >= m_iMaxQuantity)
        {
            if (m_iGrowBy > 0)
            {
                const double steps = static_cast<double>(i + 1 - m_iMaxQuantity) / m_iGrowBy + 0.5;
                SetMaxQuantity(m_iMaxQuantity + m_iGrowBy * (1 + static_cast<int>(steps)), true);
            }
            else
            {
                if (m_iMaxQuantity == 0)
                    SetMaxQuantity(1, true);
                i = std::max(m_iQuantity - 1, 0);
            }
        }
        if (i >= m_iQuantity)
            m_iQuantity = i + 1;
        m_atArray[i] = element;
    }

    // New maximum. 0 or less frees the block; with bCopy the first elements
    // are kept (quantity cut to the new maximum), without it quantity is 0.
    void SetMaxQuantity(int maxQuantity, bool bCopy)
    {
        if (maxQuantity <= 0)
        {
            delete[] m_atArray;
            m_atArray = nullptr;
            m_iQuantity = 0;
            m_iMaxQuantity = 0;
            return;
        }
        if (maxQuantity == m_iMaxQuantity)
            return;
        T* block = new T[maxQuantity]();
        if (bCopy)
        {
            const int kept = std::min(m_iMaxQuantity, maxQuantity);
            std::move(m_atArray, m_atArray + kept, block);
            m_iQuantity = std::min(m_iQuantity, maxQuantity);
        }
        else
        {
            m_iQuantity = 0;
        }
        delete[] m_atArray;
        m_atArray = block;
        m_iMaxQuantity = maxQuantity;
    }

    // Removes element i; the elements behind it move down by one and the
    // freed last slot is reset.
    void Remove(int i)
    {
        if (i < 0 || i >= m_iQuantity)
            return;
        std::move(m_atArray + i + 1, m_atArray + m_iQuantity, m_atArray + i);
        m_atArray[--m_iQuantity] = T();
    }

    void RemoveAll()
    {
        for (int i = 0; i < m_iQuantity; ++i)
            m_atArray[i] = T();
        m_iQuantity = 0;
    }

private:
    static T& Placeholder()
    {
        static thread_local T placeholder;
        placeholder = T();
        return placeholder;
    }

    int m_iQuantity;
    int m_iMaxQuantity;
    int m_iGrowBy;
    T* m_atArray;
};

}  // namespace Wm3
