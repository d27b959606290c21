#pragma once

namespace Wm3 {

// A run-time type record: one static instance per class (or per type with no
// class behind it), holding the type's name and the record of its base type.
// Types are compared by the address of their record, never by name. The
// constructor is constexpr, so records defined at namespace scope are ready
// before any dynamic initialisation runs.
class Rtti
{
public:
    // acName must outlive the record (a string literal); pkBaseType is null
    // for a type with no base.
    constexpr Rtti(const char* acName, const Rtti* pkBaseType)
        : m_acName(acName), m_pkBaseType(pkBaseType)
    {
    }

    Rtti(const Rtti&) = delete;
    Rtti& operator=(const Rtti&) = delete;

    const char* GetName() const { return m_acName; }
    const Rtti* GetBaseType() const { return m_pkBaseType; }

    // True only for this very record.
    bool IsExactly(const Rtti& rkType) const { return &rkType == this; }

    // True when rkType is this record or one of its bases, however far down
    // the base chain.
    bool IsDerived(const Rtti& rkType) const;

private:
    const char* m_acName;
    const Rtti* m_pkBaseType;
};

}  // namespace Wm3
