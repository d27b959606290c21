/*
 * Declares the polymorphic base of a cell: the virtual destructor allows deletion through it, and
 * the protected constructor leaves creation to derived classes.
 */
#pragma once

#include "platform/wm3/object/Rtti.h"

namespace Collision {

// One cell of a spatial structure.
class SpatialPartition
{
public:
    static const Wm3::Rtti TYPE;

    virtual ~SpatialPartition();

    virtual const Wm3::Rtti& GetType() const;

protected:
    SpatialPartition() = default;
    SpatialPartition(const SpatialPartition&) = delete;
    SpatialPartition& operator=(const SpatialPartition&) = delete;
};

}  // namespace Collision
