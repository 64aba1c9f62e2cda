// Crowd: spectators filling a stadium's seat rows, in both teams' colours with neutrals in
// between, the home fans behind the +z goal and the visitors behind the -z goal. Each
// spectator is a couple of small boxes; a quarter of the stadium is one mesh (Build), cut
// into a few sections along its stand in the scene (Create), so the crowd draws as a
// dozen-odd meshes of which those out of view are skipped. Built deterministically from
// the seat rows and the kits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/KitColors.h"
#include "content/Stadium.h"
#include "platform/MeshData.h"

namespace tl {

class GameObject;
class Transform;

class Crowd {
public:
    Crowd() = delete;

    static constexpr int kQuarters = 4;  // +x side, +z end, -x side, -z end

    // Meshes for the four quarters. `density` is the share of seats taken (0..1); without
    // `sides` the bodies have only their front and top faces.
    static std::vector<std::shared_ptr<const MeshData>> Build(const std::vector<SeatRow>& rows,
                                                              float density, const KitColors& home,
                                                              const KitColors& away,
                                                              bool sides = true);
    // How many spectators Build places for these rows and density.
    static int Count(const std::vector<SeatRow>& rows, float density);
    // Painted crowd for cards and backdrops: a 4 x 4 sheet of a cheering crowd (frame i at
    // column i % 4, row i / 4, for UV scrolling), and single frames for texture cycling.
    // Registered by RegisterAll as "Crowd/sheet" and "Crowd/1".."Crowd/4".
    static constexpr int kSheetTiles = 4;
    static std::shared_ptr<ImageData> SpriteSheet();
    static std::shared_ptr<ImageData> Frame(int index);  // 0..kSheetTiles-1
    static void RegisterAll();

    // A "Crowd" object with one child per section under `parent`. The last few crowds built
    // are kept, so reloading the same match reuses its meshes.
    static GameObject* Create(const std::vector<SeatRow>& rows, float density,
                              const KitColors& home, const KitColors& away,
                              Transform* parent = nullptr);
};

}  // namespace tl
