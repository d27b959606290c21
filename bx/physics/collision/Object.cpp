// The arithmetic in this file is part of the ride contract: the transform's
// inverse and the world box decide an object's cells and contacts.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/Object.h"

#include "bx/physics/collision/InnerCell2D.h"
#include "bx/physics/collision/RaySegmentInfo.h"

namespace Collision {

const Wm3::Rtti Object::TYPE("Collision.Object", nullptr);

// The inverse is copied from m_kTransform, which is declared before it; the identity is its own
// inverse, so the stale flag can start false.
Object::Object()
    : m_uiFlags(QUERYABLE), m_uiGroup(0xffffffffu), m_uiMask(0xffffffffu),
      m_kTransform(Wm3::Matrix3f::IDENTITY, Wm3::Vector3f(0.0f, 0.0f, 0.0f)), m_kInverse(m_kTransform),
      m_bInverseStale(false),
      m_kLocalBox{Wm3::Vector3f(-0.2f, 0.0f, -0.7f), Wm3::Vector3f(0.2f, 1.5f, 0.9f)}, m_iCellQuantity(0),
      m_bRecordContacts(false), m_iContactQuantity(0)
{
    m_kPairs.reserve(PAIR_CAPACITY);
    for (ObjectLink& rkLink : m_akCellLink)
        rkLink.m_pkObject = this;
    m_kWorldLink.m_pkObject = this;
    UpdateWorldBox();
}

Object::~Object()
{
    ClearCells();
    m_kWorldLink.Unlink();
}

const Wm3::Rtti& Object::GetType() const
{
    return TYPE;
}

bool Object::AcceptsType(const Wm3::Rtti&) const
{
    return false;
}

bool Object::IntersectSegment(RaySegmentInfo& rkInfo, const Wm3::Vector3f&, const Wm3::Vector3f&)
{
    // Fraction 0 would beat any real hit, so callers must check the answer before the fraction, as
    // InnerCell2D::Query does.
    rkInfo.m_fFraction = 0.0f;
    return false;
}

bool Object::CollideObject(ObjectColInfo&, Object&)
{
    return false;
}

bool Object::CollideStatic(ObjectColInfo&, const PolySoup*, const unsigned int*, int)
{
    return false;
}

// Leaves the cell links alone: a moved object stays filed under its old box until its cells are
// cleared and added again.
void Object::SetTransform(const Wm3::Matrix4f& rkTransform)
{
    m_kTransform = rkTransform;
    m_bInverseStale = true;
    UpdateWorldBox();
}

const Wm3::Matrix4f& Object::GetInverse() const
{
    if (m_bInverseStale)
    {
        m_kInverse = m_kTransform.Inverse();
        m_bInverseStale = false;
    }
    return m_kInverse;
}

void Object::SetBox(const Wm3::Vector3f& rkMin, const Wm3::Vector3f& rkMax)
{
    m_kLocalBox.m_kMin = rkMin;
    m_kLocalBox.m_kMax = rkMax;
    UpdateWorldBox();
}

void Object::UpdateWorldBox()
{
    Wm3::Vector3f akCorner[8];
    GetBoxCorners(m_kLocalBox.m_kMin, m_kLocalBox.m_kMax, akCorner);
    // Starts from a mapped corner so that only mapped corners count. All eight are needed because
    // a rotation can make any of them extreme: a box from -1 to 1 in x and z, turned 45 degrees
    // about y, reaches about 1.41.
    m_kWorldBox.m_kMin = m_kWorldBox.m_kMax = m_kTransform.TransformPoint(akCorner[0]);
    for (int i = 1; i < 8; ++i)
    {
        const Wm3::Vector3f kCorner = m_kTransform.TransformPoint(akCorner[i]);
        m_kWorldBox.m_kMin = ComponentMin(m_kWorldBox.m_kMin, kCorner);
        m_kWorldBox.m_kMax = ComponentMax(m_kWorldBox.m_kMax, kCorner);
    }
}

// Links in use fill the array from index 0, so resetting the count frees all of them for AddCell.
// InnerCell2D's destructor relies on the unlinking here to empty its list and end its loop.
void Object::ClearCells()
{
    for (int i = 0; i < m_iCellQuantity; ++i)
    {
        m_akCellLink[i].Unlink();
        m_akCellLink[i].m_pkCell = nullptr;
    }
    m_iCellQuantity = 0;
}

void Object::AddCell(InnerCell2D* pkCell)
{
    // With 16 links taken, the next index would pass the end of m_akCellLink; the object then goes
    // unseen by queries in the cell left out.
    if (m_iCellQuantity >= MAX_CELLS)
        return;
    ObjectLink& rkLink = m_akCellLink[m_iCellQuantity++];
    rkLink.m_pkCell = pkCell;
    rkLink.LinkAfter(&pkCell->GetObjectList());
}

void Object::AddContact(const Wm3::Vector3f akCorner[3], const Wm3::Vector3f& rkNormal)
{
    if (m_iContactQuantity >= MAX_CONTACTS)
        return;
    Contact& rkContact = m_akContact[m_iContactQuantity++];
    for (int i = 0; i < 3; ++i)
        rkContact.m_akCorner[i] = akCorner[i];
    rkContact.m_kNormal = rkNormal;
}

}  // namespace Collision
