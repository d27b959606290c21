#pragma once

#include <memory>

#include "platform/wm3/object/Object.h"

namespace Wm3 {

class Camera;

// Base of the objects that change another object over time: each controller
// belongs to at most one object, whose controller list holds it counted
// (Object::SetController); the controller knows its object uncounted.
// The scene update runs a spatial's controllers before it derives the
// spatial's world transform; the engine calls RenderUpdate once per drawn
// frame.
//
// Stream part (after Object's): the active flag (1 byte). The object is not
// streamed: the object whose controller list holds the controller sets it
// when it is linked, so a copy's controllers belong to the copy. The last
// application time is not streamed either: a loaded or copied controller
// starts as never applied.
class Controller : public Object
{
public:
    static const Rtti TYPE;

    ~Controller() override;

    const Rtti& GetType() const override;

    // The controlled object, or null.
    Object* GetObject() const { return m_pkObject; }

    // Called by Object::SetController (with the object) and by
    // Object::RemoveController and the object's destructor (with null);
    // derived classes that extend it call the base's first.
    virtual void SetObject(Object* pkObject);

    // Answers whether the controller applies at dAppTime: false while it is
    // inactive, at the most negative time (-Mathd::MAX_REAL, an update that
    // only derives world data) and at the time it last applied; otherwise it
    // records dAppTime as its last application time and answers true.
    // Derived classes call the base's first and do nothing when it answers
    // false.
    virtual bool Update(double dAppTime);

    // Once per drawn frame, with the frame's camera: the base answers
    // whether the controller is active; derived classes call it first.
    virtual bool RenderUpdate(Camera* pkCamera);

    void SetActive(bool bActive) { m_bActive = bActive; }
    bool IsActive() const { return m_bActive; }

    // -Mathd::MAX_REAL until the first Update that applies.
    double GetLastApplicationTime() const { return m_dLastApplicationTime; }
    void SetLastApplicationTime(double dTime) { m_dLastApplicationTime = dTime; }

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    // Two strings: the type and name, and "active = true" or "active = false".
    std::unique_ptr<StringTree> SaveStrings() const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

protected:
    // Active, never applied, no object.
    Controller();

    double m_dLastApplicationTime;

private:
    Object* m_pkObject;
    bool m_bActive;
};

}  // namespace Wm3
