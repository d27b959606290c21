#pragma once

#include <map>
#include <utility>

#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

namespace Sound {
class SoundRenderer;
}

namespace Wm3 {

class Camera;
class FeatureMap;
class Renderer;
class SegmentCollider;
class TriMesh;

// Vegetation scattered round the camera: the ground within the range is cut
// into square cells (an eighth of the range wide); each cell near enough is
// filled, when the camera comes near, with 16 x density candidate plants at
// places drawn from the cell's own seed, so a cell looks the same each time.
// A candidate grows where the vegetation map's feature (0 to 255) beats a
// draw, not on the track (a hit of the track world under it), and stands on
// the environment world's ground; it is one of the prototypes (the triangle
// meshes among the prototype node's children), turned and sized at random,
// its colour the prototype's material colour darkened by the shade map
// (255: as it is, 0: half). A cell's plants are one mesh. Cells that fall out
// of range are dropped.
//
// The maps and worlds are not owned and must outlive the grid.
class VegGrid
{
public:
    VegGrid(Node* pkPrototypes, const SegmentCollider* pkTrack, const SegmentCollider* pkEnvironment,
            const FeatureMap* pkVegetation, const FeatureMap* pkShade, int iDensity, float fRange);
    ~VegGrid();

    VegGrid(const VegGrid&) = delete;
    VegGrid& operator=(const VegGrid&) = delete;

    // The node holding the cells' meshes.
    Node* GetNode() const { return m_spkNode; }
    // New cells' meshes are bound to this renderer.
    void Bind(Renderer* pkRenderer, Sound::SoundRenderer* pkSoundRenderer);

    // Fills the cells in range of the camera and drops those out of it.
    void Update(const Camera* pkCamera);

    int GetCellQuantity() const { return static_cast<int>(m_kCells.size()); }
    // Plants in the cells held now.
    int GetPlantQuantity() const;

private:
    using CellKey = std::pair<int, int>;
    struct Cell
    {
        // Null for a cell without plants.
        Pointer<TriMesh> m_spkMesh;
        int m_iPlants = 0;
    };

    Cell BuildCell(const CellKey& rkKey) const;

    Pointer<Node> m_spkNode;
    Pointer<Node> m_spkPrototypes;
    const SegmentCollider* m_pkTrack;
    const SegmentCollider* m_pkEnvironment;
    const FeatureMap* m_pkVegetation;
    const FeatureMap* m_pkShade;
    int m_iDensity;
    float m_fRange;
    float m_fCellSize;
    Renderer* m_pkRenderer;
    std::map<CellKey, Cell> m_kCells;
};

}  // namespace Wm3
