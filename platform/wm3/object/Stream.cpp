/*
 * Turns a graph of objects into one block of bytes and back. Saving first lets the Register walk
 * number the objects from 1, then writes a header, the top-level ids and one record per object in
 * id order, with references stored as ids. Loading runs in two passes, because a record may refer
 * to one that comes later: the factories first make all objects and collect the link ids they
 * read, then each object's Link turns ids into pointers. The first failure is kept in m_bFailed
 * and m_kError; reads after it do nothing, and the whole save or load is given up.
 */
#include "platform/wm3/object/Stream.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/log/Log.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Rtti.h"

namespace Wm3 {

// Values are copied between memory and the stream as they stand.
static_assert(std::endian::native == std::endian::little, "the stream layout is little-endian");

namespace {

constexpr unsigned char kSignature[4] = {'B', 'X', 'O', 'S'};
constexpr unsigned int kVersion = 1;

// The smallest record: a type name's length, the record's length and the
// base object's name length, 4 bytes each.
constexpr int kMinimumRecordSize = 12;

// At most 48 characters of a text taken from the input, for an error text;
// bytes outside printable ASCII become '?'.
String Printable(const char* acText)
{
    // One byte more than the 48 characters the loop can copy, for the terminator.
    char acPrintable[49];
    int i = 0;
    for (; i < 48 && acText[i]; ++i)
    {
        const unsigned char ucByte = static_cast<unsigned char>(acText[i]);
        acPrintable[i] = ucByte >= 0x20 && ucByte < 0x7f ? static_cast<char>(ucByte) : '?';
    }
    acPrintable[i] = '\0';
    return String(acPrintable);
}

}  // namespace

Stream::Stream()
    : m_pkSaving(nullptr), m_aucInput(nullptr), m_iInputSize(0), m_iPosition(0), m_iLimit(0),
      m_uiObjectCount(0), m_bFailed(false)
{
}

Stream::~Stream() = default;

bool Stream::Insert(Object* pkObject)
{
    // Duplicates must stay out: each top-level entry is written as an id, and LoadObjects refuses
    // a stream that lists the same id twice.
    if (!pkObject || std::find(m_kTopLevel.begin(), m_kTopLevel.end(), pkObject) != m_kTopLevel.end())
        return false;
    m_kTopLevel.emplace_back(pkObject);
    return true;
}

bool Stream::Remove(Object* pkObject)
{
    const auto kFound = std::find(m_kTopLevel.begin(), m_kTopLevel.end(), pkObject);
    if (!pkObject || kFound == m_kTopLevel.end())
        return false;
    m_kTopLevel.erase(kFound);
    return true;
}

void Stream::RemoveAll()
{
    m_kTopLevel.clear();
    m_kOrdered.clear();
}

Object* Stream::GetObjectAt(int i) const
{
    return i >= 0 && i < GetObjectCount() ? static_cast<Object*>(m_kTopLevel[static_cast<size_t>(i)]) : nullptr;
}

Object* Stream::GetOrderedObject(int i) const
{
    return i >= 0 && i < GetOrderedQuantity() ? static_cast<Object*>(m_kOrdered[static_cast<size_t>(i)]) : nullptr;
}

bool Stream::Fail(const char* acFormat, ...)
{
    // Only the first failure is recorded and logged, since later ones are often its consequences.
    // The result is false in either case, so callers can return the call directly.
    if (!m_bFailed)
    {
        m_bFailed = true;
        char acText[512];
        va_list kArguments;
        va_start(kArguments, acFormat);
        std::vsnprintf(acText, sizeof(acText), acFormat, kArguments);
        va_end(kArguments);
        m_kError = String(acText);
        LogError("Object stream: %s", acText);
    }
    return false;
}

// ---------------------------------------------------------------------------
// Saving

bool Stream::RegisterObject(const Object* pkObject, const Object* pkParent, const char* acName)
{
    if (!pkObject)
        return false;
    // The id is the object's position in m_kEntered plus one, which leaves 0 free for a null link.
    // If A refers to B and C, and B refers back to A, the walk gives A 1, B 2 and C 3; the second
    // visit to A finds it in the map and answers false, which ends the cycle.
    const auto kInserted = m_kLinkIDs.try_emplace(pkObject, static_cast<unsigned int>(m_kEntered.size()) + 1);
    if (!kInserted.second)
        return false;
    m_kEntered.push_back(Entered{pkObject, pkParent, acName ? String(acName) : pkObject->GetName()});
    return true;
}

bool Stream::Save(TArray<unsigned char>& rkBytes)
{
    std::vector<const Object*> kTopLevel;
    kTopLevel.reserve(m_kTopLevel.size());
    for (const Pointer<Object>& rspkObject : m_kTopLevel)
        kTopLevel.push_back(rspkObject);
    return SaveObjects(kTopLevel, rkBytes);
}

bool Stream::BuildObjectList(const std::vector<const Object*>& rkTopLevel)
{
    // Entries of an earlier walk would shift the ids, which must start at 1 for each save.
    m_kEntered.clear();
    m_kLinkIDs.clear();
    for (const Object* pkObject : rkTopLevel)
        pkObject->Register(*this);
    return CheckFactories();
}

bool Stream::CheckFactories()
{
    // This runs before the first byte is written, so a type that could not be loaded again is
    // reported while saving, with the object and its parent named.
    for (size_t i = 0; i < m_kEntered.size(); ++i)
    {
        if (!Object::FindFactory(String(m_kEntered[i].Entry->GetType().GetName())))
        {
            return Fail("cannot save %s: its type has no stream factory",
                        static_cast<const char*>(DescribeEntry(static_cast<unsigned int>(i) + 1)));
        }
    }
    return true;
}

String Stream::DescribeEntry(unsigned int uiID) const
{
    const Entered& rkEntry = m_kEntered[uiID - 1];
    String kText = rkEntry.Entry->GetTypeAndName();
    // The two names differ only when Register was given an explicit name for the object.
    if (rkEntry.Name != rkEntry.Entry->GetName())
        kText += String(" entered as \"") + rkEntry.Name + "\"";
    if (rkEntry.Parent)
        kText += String(" under ") + rkEntry.Parent->GetTypeAndName();
    return kText;
}

bool Stream::SaveObjects(const std::vector<const Object*>& rkTopLevel, TArray<unsigned char>& rkBytes)
{
    // The failure state is reset, so a stream can be used again after a failed save.
    m_bFailed = false;
    m_kError = String();
    m_kBuffer.clear();
    if (BuildObjectList(rkTopLevel))
    {
        // The objects' own figures size the buffer; it grows past them if
        // they are short.
        long long llExpected = 16 + 4 * static_cast<long long>(rkTopLevel.size());
        for (const Entered& rkEntry : m_kEntered)
        {
            // The 8 covers the two length fields of a record. A lone Wm3.Object named "Box" counts
            // 8 + 10 for the type name + 7 for its Save, which is 25; with 16 header bytes and one
            // top-level id of 4, the stream takes 45 bytes.
            llExpected += 8 + static_cast<long long>(std::strlen(rkEntry.Entry->GetType().GetName()));
            llExpected += std::max(rkEntry.Entry->GetDiskUsed(), 0);
        }
        if (llExpected <= INT_MAX)
            m_kBuffer.reserve(static_cast<size_t>(llExpected));

        // The order of these writes is the file layout, and LoadObjects reads it back in the same
        // order. The version has to change with it.
        WriteBytes(kSignature, sizeof(kSignature));
        Write(kVersion);
        Write(static_cast<unsigned int>(m_kEntered.size()));
        Write(static_cast<unsigned int>(rkTopLevel.size()));
        for (const Object* pkObject : rkTopLevel)
            Write(pkObject);

        for (const Entered& rkEntry : m_kEntered)
        {
            // Kept for the error text of Write(const Object*). While the top-level ids are written
            // it is still null, and the text names the top-level list instead.
            m_pkSaving = rkEntry.Entry;
            const char* acTypeName = rkEntry.Entry->GetType().GetName();
            const size_t uiNameLength = std::strlen(acTypeName);
            Write(static_cast<unsigned int>(uiNameLength));
            WriteBytes(acTypeName, uiNameLength);
            // The record's length is known only after Save has run, so a zero holds its place. The
            // position is kept as an offset because the buffer may move when it grows.
            const size_t uiLengthAt = m_kBuffer.size();
            Write(0u);
            rkEntry.Entry->Save(*this);
            // The 4 takes off the length field itself, so the stored length covers just what Save
            // wrote: 7 for an object whose only field is the name "Box".
            const size_t uiLength = m_kBuffer.size() - uiLengthAt - 4;
            const unsigned int uiRecordLength = static_cast<unsigned int>(uiLength);
            std::memcpy(m_kBuffer.data() + uiLengthAt, &uiRecordLength, 4);
            if (m_bFailed)
                break;
        }
        m_pkSaving = nullptr;
        // Load takes its size as an int, so a larger stream could not be read back.
        if (m_kBuffer.size() > static_cast<size_t>(INT_MAX))
            Fail("cannot save a stream of %zu bytes (at most 2^31 - 1)", m_kBuffer.size());
    }

    const bool bSaved = !m_bFailed;
    // The caller's array is touched only on success. The header alone is 16 bytes, so iSize - 1 is
    // a valid index.
    if (bSaved)
    {
        const int iSize = static_cast<int>(m_kBuffer.size());
        rkBytes.SetMaxQuantity(iSize, false);
        rkBytes.SetElement(iSize - 1, 0);
        std::memcpy(rkBytes.GetArray(), m_kBuffer.data(), m_kBuffer.size());
    }
    // The entries are plain pointers and must not outlast the save. Swapping with an empty vector
    // also gives back the buffer's memory, which clear() would keep.
    m_kEntered.clear();
    m_kLinkIDs.clear();
    std::vector<unsigned char>().swap(m_kBuffer);
    return bSaved;
}

void Stream::WriteBytes(const void* pvBytes, size_t uiCount)
{
    const unsigned char* aucBytes = static_cast<const unsigned char*>(pvBytes);
    m_kBuffer.insert(m_kBuffer.end(), aucBytes, aucBytes + uiCount);
}

template <class T>
void Stream::WriteValues(int iQuantity, const T* atValue)
{
    // The quantity itself is not written. A caller with a variable number of values has to write
    // the count first, in the form ReadQuantity expects.
    if (iQuantity > 0)
        WriteBytes(atValue, static_cast<size_t>(iQuantity) * sizeof(T));
}

void Stream::Write(bool bValue)
{
    // Exactly 0 or 1 is stored, since Read(bool&) refuses other values.
    const unsigned char ucByte = bValue ? 1 : 0;
    WriteBytes(&ucByte, 1);
}

void Stream::Write(int iValue) { WriteValues(1, &iValue); }
void Stream::Write(unsigned int uiValue) { WriteValues(1, &uiValue); }
void Stream::Write(float fValue) { WriteValues(1, &fValue); }
void Stream::Write(double dValue) { WriteValues(1, &dValue); }
void Stream::Write(int iQuantity, const int* aiValue) { WriteValues(iQuantity, aiValue); }
void Stream::Write(int iQuantity, const unsigned int* auiValue) { WriteValues(iQuantity, auiValue); }
void Stream::Write(int iQuantity, const float* afValue) { WriteValues(iQuantity, afValue); }
void Stream::Write(int iQuantity, const double* adValue) { WriteValues(iQuantity, adValue); }

void Stream::Write(const String& rkValue)
{
    // The text goes out without a terminator, after its length: "Box" takes 4 + 3 bytes.
    Write(static_cast<unsigned int>(rkValue.GetLength()));
    WriteBytes(static_cast<const char*>(rkValue), static_cast<size_t>(rkValue.GetLength()));
}

void Stream::Write(const Vector3<float>& rkValue)
{
    const float afValue[3] = {rkValue.X(), rkValue.Y(), rkValue.Z()};
    WriteValues(3, afValue);
}

void Stream::Write(const Matrix3<float>& rkValue)
{
    float afValue[9];
    for (int i = 0; i < 9; ++i)
        afValue[i] = rkValue[i];
    WriteValues(9, afValue);
}

void Stream::Write(const Object* pkObject)
{
    // Null is written as id 0. A target that was not registered also leaves 0 here, but the
    // failure flag makes SaveObjects discard the buffer.
    unsigned int uiID = 0;
    if (pkObject)
    {
        const auto kFound = m_kLinkIDs.find(pkObject);
        if (kFound != m_kLinkIDs.end())
        {
            uiID = kFound->second;
        }
        else
        {
            Fail("cannot save %s: it links to %s, which no Register entered",
                 m_pkSaving ? static_cast<const char*>(m_pkSaving->GetTypeAndName()) : "the top-level list",
                 static_cast<const char*>(pkObject->GetTypeAndName()));
        }
    }
    Write(uiID);
}

// ---------------------------------------------------------------------------
// Loading

bool Stream::Load(const unsigned char* aucBytes, int iSize)
{
    m_kTopLevel.clear();
    m_kOrdered.clear();
    m_kLinks.clear();
    m_bFailed = false;
    m_kError = String();

    const bool bLoaded = LoadObjects(aucBytes, iSize);

    // The working state is dropped on success and failure alike, so no pointer to the caller's
    // bytes outlives the call. On failure the object lists are emptied too: a load yields the
    // whole graph or nothing.
    m_kLinks.clear();
    m_aucInput = nullptr;
    m_iInputSize = m_iPosition = m_iLimit = 0;
    m_uiObjectCount = 0;
    if (!bLoaded)
    {
        m_kTopLevel.clear();
        m_kOrdered.clear();
    }
    return bLoaded;
}

bool Stream::LoadObjects(const unsigned char* aucBytes, int iSize)
{
    if (!aucBytes || iSize < 0)
        return Fail("no bytes to load");
    m_aucInput = aucBytes;
    m_iInputSize = m_iLimit = iSize;
    m_iPosition = 0;

    unsigned char aucSignature[sizeof(kSignature)];
    if (!ReadBytes(aucSignature, sizeof(aucSignature)))
        return false;
    if (std::memcmp(aucSignature, kSignature, sizeof(kSignature)) != 0)
        return Fail("not an object stream (no \"BXOS\" signature)");
    unsigned int uiVersion = 0;
    if (!Read(uiVersion))
        return false;
    if (uiVersion != kVersion)
        return Fail("stream version %u, this program reads version %u", uiVersion, kVersion);

    unsigned int uiObjectCount = 0;
    if (!Read(uiObjectCount))
        return false;
    // The count is checked before anything is sized by it, so a false count cannot cause a huge
    // allocation. With 33 bytes left, at most 33 / 12 = 2 objects are accepted.
    if (uiObjectCount > static_cast<unsigned int>((m_iInputSize - m_iPosition) / kMinimumRecordSize))
        return Fail("%u objects cannot fit in the %d bytes left", uiObjectCount, m_iInputSize - m_iPosition);
    m_uiObjectCount = uiObjectCount;

    int iTopLevelCount = 0;
    if (!ReadQuantity(iTopLevelCount, 4))
        return false;
    if (static_cast<unsigned int>(iTopLevelCount) > uiObjectCount)
        return Fail("%d top-level objects in a stream of %u objects", iTopLevelCount, uiObjectCount);
    std::vector<unsigned int> kTopLevelIDs(static_cast<size_t>(iTopLevelCount));
    if (!Read(iTopLevelCount, kTopLevelIDs.data()))
        return false;
    // Indexed by id, so there is one extra slot and slot 0 stays unused.
    std::vector<bool> kListed(static_cast<size_t>(uiObjectCount) + 1);
    for (const unsigned int uiID : kTopLevelIDs)
    {
        if (uiID == 0 || uiID > uiObjectCount)
            return Fail("top-level link id %u names none of the %u objects", uiID, uiObjectCount);
        if (kListed[uiID])
            return Fail("object %u is listed twice as top-level", uiID);
        kListed[uiID] = true;
    }

    m_kOrdered.reserve(uiObjectCount);
    m_kLinks.reserve(uiObjectCount);
    // Records stand in id order, which is why m_kOrdered[uiID - 1] is the object of that id
    // everywhere below.
    for (unsigned int uiID = 1; uiID <= uiObjectCount; ++uiID)
    {
        if (!LoadRecord(uiID))
            return false;
    }
    if (m_iPosition != m_iInputSize)
        return Fail("%d bytes follow the last record", m_iInputSize - m_iPosition);

    // The types are checked for all links before the first Link runs, so a mismatch is found while
    // no object has been connected yet.
    if (!CheckLinkTypes())
        return false;
    for (const unsigned int uiID : kTopLevelIDs)
        m_kTopLevel.push_back(m_kOrdered[uiID - 1]);
    return LinkObjects();
}

bool Stream::LoadRecord(unsigned int uiID)
{
    const int iStart = m_iPosition;
    String kTypeName;
    if (!Read(kTypeName))
        return false;
    const Object::FactoryFunction oFactory = Object::FindFactory(kTypeName);
    if (!oFactory)
    {
        return Fail("record %u at byte %d has the unknown type \"%s\"", uiID, iStart,
                    static_cast<const char*>(Printable(kTypeName)));
    }
    unsigned int uiLength = 0;
    if (!Read(uiLength))
        return false;
    // Once this check has passed, the length fits an int and the cast below cannot overflow.
    if (uiLength > static_cast<unsigned int>(m_iInputSize - m_iPosition))
    {
        return Fail("record %u (%s) claims %u bytes, %d are left", uiID, static_cast<const char*>(kTypeName),
                    uiLength, m_iInputSize - m_iPosition);
    }
    // From here on, reads stop at the end of the record, so a Load that asks for too much fails
    // instead of running into the next record.
    m_iLimit = m_iPosition + static_cast<int>(uiLength);

    const size_t uiLinkCount = m_kLinks.size();
    Object* pkObject = oFactory(*this);
    m_kOrdered.emplace_back(pkObject);
    if (!pkObject)
        return Fail("the factory of %s made no object", static_cast<const char*>(kTypeName));
    if (kTypeName != pkObject->GetType().GetName())
    {
        return Fail("the factory of %s made an object of type %s", static_cast<const char*>(kTypeName),
                    pkObject->GetType().GetName());
    }
    // Exactly one link record per object, in record order, is what lets CheckLinkTypes and
    // LinkObjects use the index plus one as the record number.
    if (m_kLinks.size() != uiLinkCount + 1 || m_kLinks.back()->m_pkObject != pkObject)
        return Fail("the factory of %s made no link record for its object", static_cast<const char*>(kTypeName));
    // A factory can only return an object, so a read that failed inside its Load shows up here
    // through the flag. If a check above fails as well, Fail still keeps the earlier error.
    if (m_bFailed)
        return false;
    // Bytes left over mean that the class's Load reads less than its Save wrote.
    if (m_iPosition != m_iLimit)
    {
        return Fail("record %u (%s) has %d of its %u bytes left unread", uiID, static_cast<const char*>(kTypeName),
                    m_iLimit - m_iPosition, uiLength);
    }
    // Restored for the type name and length of the next record, which lie outside this one.
    m_iLimit = m_iInputSize;
    return true;
}

bool Stream::CheckLinkTypes()
{
    for (size_t i = 0; i < m_kLinks.size(); ++i)
    {
        for (const Link::Entry& rkEntry : m_kLinks[i]->m_kEntries)
        {
            if (rkEntry.ID == 0)
                continue;
            // The index is valid because ReadLink refused ids above the object count and all
            // records are loaded by now. The check could not be made in ReadLink, where the target
            // may not exist yet.
            const Object* pkTarget = m_kOrdered[rkEntry.ID - 1];
            if (!pkTarget->IsDerived(*rkEntry.Type))
            {
                return Fail("record %zu (%s) links to record %u of type %s where a %s belongs", i + 1,
                            m_kLinks[i]->m_pkObject->GetType().GetName(), rkEntry.ID,
                            pkTarget->GetType().GetName(), rkEntry.Type->GetName());
            }
        }
    }
    return true;
}

bool Stream::LinkObjects()
{
    for (size_t i = 0; i < m_kLinks.size(); ++i)
    {
        Link* pkLink = m_kLinks[i].get();
        pkLink->m_pkObject->Link(*this, pkLink);
        if (m_bFailed)
            return false;
        // Link must take as many links as Load read, null ones included. A smaller number means
        // that the two methods disagree.
        if (static_cast<size_t>(pkLink->m_iNext) != pkLink->m_kEntries.size())
        {
            return Fail("record %zu (%s) resolved %d of the %zu links it read", i + 1,
                        pkLink->m_pkObject->GetType().GetName(), pkLink->m_iNext, pkLink->m_kEntries.size());
        }
    }
    return true;
}

Stream::Link* Stream::CreateLink(Object* pkObject)
{
    // The link record is allocated on its own, so the pointer handed to the factory stays valid
    // when m_kLinks grows.
    m_kLinks.push_back(std::unique_ptr<Link>(new Link(pkObject)));
    return m_kLinks.back().get();
}

bool Stream::ReadBytes(void* pvBytes, int iCount)
{
    // After a failure each read answers false at once, so a Load method may issue a series of
    // reads without testing every one.
    if (m_bFailed)
        return false;
    if (!m_aucInput)
        return Fail("read outside a load");
    // Comparing with the bytes left, rather than adding to the position, avoids an int overflow
    // for a large count.
    if (iCount < 0 || iCount > m_iLimit - m_iPosition)
        return FailShort(iCount, m_iPosition);
    std::memcpy(pvBytes, m_aucInput + m_iPosition, static_cast<size_t>(iCount));
    m_iPosition += iCount;
    return true;
}

bool Stream::FailShort(long long llBytes, int iPosition)
{
    // A limit below the input size means that a record is being read. The last record ends
    // together with the input, so a short read there is reported as the stream's.
    return Fail("%lld bytes wanted at byte %d, %d left in the %s", llBytes, iPosition, m_iLimit - iPosition,
                m_iLimit < m_iInputSize ? "record" : "stream");
}

template <class T>
bool Stream::ReadValues(int iQuantity, T* atValue)
{
    // The check computes the size in 64 bits, and the multiplication below relies on it: 600
    // million doubles need 4.8 billion bytes, which an int cannot hold.
    if (!CheckQuantity(iQuantity, static_cast<int>(sizeof(T))))
        return false;
    return iQuantity == 0 || ReadBytes(atValue, iQuantity * static_cast<int>(sizeof(T)));
}

bool Stream::Read(bool& rbValue)
{
    unsigned char ucByte = 0;
    // Set before the read, so the caller gets a defined value when it fails; the other overloads
    // for single values do likewise.
    rbValue = false;
    if (!ReadBytes(&ucByte, 1))
        return false;
    if (ucByte > 1)
        return Fail("bool byte %u at byte %d", ucByte, m_iPosition - 1);
    rbValue = ucByte == 1;
    return true;
}

bool Stream::Read(int& riValue)
{
    riValue = 0;
    return ReadValues(1, &riValue);
}

bool Stream::Read(unsigned int& ruiValue)
{
    ruiValue = 0;
    return ReadValues(1, &ruiValue);
}

bool Stream::Read(float& rfValue)
{
    rfValue = 0.0f;
    return ReadValues(1, &rfValue);
}

bool Stream::Read(double& rdValue)
{
    rdValue = 0.0;
    return ReadValues(1, &rdValue);
}

bool Stream::Read(int iQuantity, int* aiValue) { return ReadValues(iQuantity, aiValue); }
bool Stream::Read(int iQuantity, unsigned int* auiValue) { return ReadValues(iQuantity, auiValue); }
bool Stream::Read(int iQuantity, float* afValue) { return ReadValues(iQuantity, afValue); }
bool Stream::Read(int iQuantity, double* adValue) { return ReadValues(iQuantity, adValue); }

bool Stream::Read(String& rkValue)
{
    rkValue = String();
    int iLength = 0;
    if (!ReadQuantity(iLength, 1))
        return false;
    // ReadQuantity has made sure that the text lies inside the current limit, so it can be taken
    // straight from the input.
    const char* acText = reinterpret_cast<const char*>(m_aucInput + m_iPosition);
    String kValue(iLength, acText);
    // A NUL inside the text would make the string shorter than its stored length, so the
    // comparison finds it. The value is handed over only after that, and a failed read leaves it
    // empty.
    if (kValue.GetLength() != iLength)
        return Fail("the string of %d bytes at byte %d holds a NUL", iLength, m_iPosition - 4);
    m_iPosition += iLength;
    rkValue = std::move(kValue);
    return true;
}

bool Stream::Read(Vector3<float>& rkValue)
{
    float afValue[3] = {0.0f, 0.0f, 0.0f};
    const bool bRead = ReadValues(3, afValue);
    rkValue = Vector3<float>(afValue[0], afValue[1], afValue[2]);
    return bRead;
}

bool Stream::Read(Matrix3<float>& rkValue)
{
    float afValue[9] = {};
    const bool bRead = ReadValues(9, afValue);
    for (int i = 0; i < 9; ++i)
        rkValue[i] = afValue[i];
    return bRead;
}

bool Stream::ReadQuantity(int& riQuantity, int iElementSize)
{
    riQuantity = 0;
    unsigned int uiQuantity = 0;
    if (!Read(uiQuantity))
        return false;
    // Calculated in 64 bits, so the product cannot wrap. At least one byte per element is demanded
    // even for a smaller iElementSize, which keeps an accepted count within the bytes left and
    // therefore within an int. A count of 1000 with 4-byte elements fails when 40 bytes are left.
    const long long llBytes = static_cast<long long>(uiQuantity) * std::max(iElementSize, 1);
    if (llBytes > m_iLimit - m_iPosition)
    {
        return Fail("a count of %u at byte %d needs %lld bytes, %d are left in the %s", uiQuantity, m_iPosition - 4,
                    llBytes, m_iLimit - m_iPosition, m_iLimit < m_iInputSize ? "record" : "stream");
    }
    riQuantity = static_cast<int>(uiQuantity);
    return true;
}

bool Stream::CheckQuantity(int iQuantity, int iElementSize)
{
    if (m_bFailed)
        return false;
    // The quantity comes from the caller here, not from the stream. The whole run must fit before
    // any of it is read, so a failure consumes nothing.
    const long long llBytes = static_cast<long long>(iQuantity) * std::max(iElementSize, 1);
    if (iQuantity < 0 || llBytes > m_iLimit - m_iPosition)
        return FailShort(llBytes, m_iPosition);
    return true;
}

bool Stream::ReadLink(Link* pkLink, const Rtti& rkType)
{
    unsigned int uiID = 0;
    if (!Read(uiID))
        return false;
    if (!pkLink)
        return Fail("a link read at byte %d has no link record", m_iPosition - 4);
    if (uiID > m_uiObjectCount)
        return Fail("link id %u at byte %d names none of the %u objects", uiID, m_iPosition - 4, m_uiObjectCount);
    // Only the id and the expected type are noted, because the target may be in a later record.
    // The type is kept by address, so it must be a static record such as a class's TYPE.
    pkLink->m_kEntries.push_back(Link::Entry{uiID, &rkType});
    return true;
}

Object* Stream::TakeLink(Link* pkLink, const Rtti& rkType)
{
    if (m_bFailed)
        return nullptr;
    if (!pkLink || static_cast<size_t>(pkLink->m_iNext) >= pkLink->m_kEntries.size())
    {
        Fail("%s resolves more links than its Load read",
             pkLink ? static_cast<const char*>(pkLink->m_pkObject->GetTypeAndName()) : "an object without link record");
        return nullptr;
    }
    // Links are handed out strictly in the order they were read, and a null link uses up its place
    // too. If Load reads ids 2, 0, 3, the calls yield object 2, null and object 3.
    const Link::Entry& rkEntry = pkLink->m_kEntries[static_cast<size_t>(pkLink->m_iNext++)];
    if (rkEntry.ID == 0)
        return nullptr;
    Object* pkTarget = m_kOrdered[rkEntry.ID - 1];
    // Link may ask for another type than Load gave to ReadLink, so the type is tested again. Null
    // is the answer for a failure as well as for a null link; LinkObjects tells them apart by
    // m_bFailed.
    if (!pkTarget->IsDerived(rkType))
    {
        Fail("%s resolves a link to %s as a %s", static_cast<const char*>(pkLink->m_pkObject->GetTypeAndName()),
             static_cast<const char*>(pkTarget->GetTypeAndName()), rkType.GetName());
        return nullptr;
    }
    return pkTarget;
}

}  // namespace Wm3
