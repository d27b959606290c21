#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "base/core/String.h"
#include "base/core/TArray.h"

namespace Wm3 {

// The 32 bits a key is hashed by: a string's length, an integer's value, a
// pointer's low bits. All strings of one length share a bucket.
inline std::uint32_t HashKeyBits(const String& key)
{
    return static_cast<std::uint32_t>(key.GetLength());
}

template <class TKEY>
    requires std::is_integral_v<TKEY> || std::is_enum_v<TKEY>
inline std::uint32_t HashKeyBits(TKEY key)
{
    return static_cast<std::uint32_t>(key);
}

template <class TPOINTEE>
inline std::uint32_t HashKeyBits(TPOINTEE* key)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key));
}

// Hash table with separate chaining over a fixed number of buckets. A new
// entry goes to the head of its bucket.
template <class TKEY, class TVALUE>
class THashTable
{
public:
    using HashFunction = std::uint32_t (*)(const TKEY&);

    explicit THashTable(int tableSize = 128)
        : m_iTableSize(tableSize > 0 ? tableSize : 128), m_iQuantity(0),
          m_apkTable(new Entry*[m_iTableSize]()), UserHashFunction(nullptr)
    {
    }

    THashTable(const THashTable&) = delete;
    THashTable& operator=(const THashTable&) = delete;

    virtual ~THashTable()
    {
        RemoveAll();
        delete[] m_apkTable;
    }

    int GetQuantity() const { return m_iQuantity; }

    // False, with the table unchanged, when an equal key is stored.
    bool Insert(const TKEY& key, const TVALUE& value)
    {
        const int bucket = HashFunctionOf(key);
        for (Entry* entry = m_apkTable[bucket]; entry; entry = entry->Next)
        {
            if (entry->Key == key)
                return false;
        }
        m_apkTable[bucket] = new Entry{key, value, m_apkTable[bucket]};
        ++m_iQuantity;
        return true;
    }

    TVALUE* Find(const TKEY& key) const
    {
        for (Entry* entry = m_apkTable[HashFunctionOf(key)]; entry; entry = entry->Next)
        {
            if (entry->Key == key)
                return &entry->Value;
        }
        return nullptr;
    }

    bool Remove(const TKEY& key)
    {
        Entry** link = &m_apkTable[HashFunctionOf(key)];
        for (; *link; link = &(*link)->Next)
        {
            if ((*link)->Key == key)
            {
                Entry* removed = *link;
                *link = removed->Next;
                delete removed;
                --m_iQuantity;
                return true;
            }
        }
        return false;
    }

    // Replaces keys with every key in table order: bucket by bucket, each
    // bucket's entries newest first. A walk that may change the table walks
    // this list and finds each key again.
    void GetKeys(TArray<TKEY>& keys) const
    {
        keys.RemoveAll();
        for (int bucket = 0; bucket < m_iTableSize; ++bucket)
        {
            for (const Entry* entry = m_apkTable[bucket]; entry; entry = entry->Next)
                keys.Append(entry->Key);
        }
    }

    void RemoveAll()
    {
        for (int bucket = 0; bucket < m_iTableSize; ++bucket)
        {
            while (Entry* entry = m_apkTable[bucket])
            {
                m_apkTable[bucket] = entry->Next;
                delete entry;
            }
        }
        m_iQuantity = 0;
    }

    // Bucket of a key: the key's 32 bits modulo the table size, times
    // (sqrt(5) - 1) / 2, fractional part scaled back to the table size.
    int HashFunctionOf(const TKEY& key) const
    {
        const std::uint32_t bits = UserHashFunction ? UserHashFunction(key) : HashKeyBits(key);
        static const double goldenRatio = 0.5 * (std::sqrt(5.0) - 1.0);
        const double product = goldenRatio * static_cast<double>(bits % static_cast<std::uint32_t>(m_iTableSize));
        const double fraction = product - std::floor(product);
        return static_cast<int>(std::floor(m_iTableSize * fraction));
    }

private:
    struct Entry
    {
        TKEY Key;
        TVALUE Value;
        Entry* Next;
    };

    int m_iTableSize;
    int m_iQuantity;
    Entry** m_apkTable;

public:
    // Optional replacement for the key's own 32 bits.
    HashFunction UserHashFunction;
};

}  // namespace Wm3
