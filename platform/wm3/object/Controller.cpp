/*
 * Decides when a controlled object may be changed: Update admits a new application time and
 * remembers it, RenderUpdate looks at the active flag alone, and the stream methods append that
 * flag to Object's part.
 */
#include "platform/wm3/object/Controller.h"

#include "platform/wm3/math/Math.h"

namespace Wm3 {

const Rtti Controller::TYPE("Wm3.Controller", &Object::TYPE);

Controller::Controller() : m_dLastApplicationTime(-Mathd::MAX_REAL), m_pkObject(nullptr), m_bActive(true) {}

Controller::~Controller() = default;

const Rtti& Controller::GetType() const
{
    return TYPE;
}

void Controller::SetObject(Object* pkObject)
{
    m_pkObject = pkObject;
}

bool Controller::Update(double dAppTime)
{
    // Only equality is refused, so time may run backwards: after 2.0, a call at 1.5 applies. A
    // refusal leaves the recorded time untouched.
    if (!m_bActive || dAppTime == -Mathd::MAX_REAL || dAppTime == m_dLastApplicationTime)
        return false;
    m_dLastApplicationTime = dAppTime;
    return true;
}

bool Controller::RenderUpdate(Camera*)
{
    return m_bActive;
}

void Controller::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    rkStream.Read(m_bActive);
}

void Controller::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    rkStream.Write(m_bActive);
}

std::unique_ptr<StringTree> Controller::SaveStrings() const
{
    auto pkTree = std::make_unique<StringTree>(2, 0);
    pkTree->SetString(0, GetTypeAndName());
    pkTree->SetString(1, m_bActive ? "active = true" : "active = false");
    return pkTree;
}

int Controller::GetMemoryUsed() const
{
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(Controller) - sizeof(Object));
}

int Controller::GetDiskUsed() const
{
    // The 1 is the flag's byte; it must change together with Save and Load.
    return Object::GetDiskUsed() + 1;
}

}  // namespace Wm3
