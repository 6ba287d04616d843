#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "game/core/LevelData.h"

namespace Quenza::Gulmora {

/// A ground piece on which a group of layout edibles stands; the shuffle moves it with its edibles.
class Block : public Engine::Cloneable<Block, Engine::MonoBehaviour> {
public:
    /// The block's layout record.
    ::Quenza::Gulmora::BlockData blockData;
    /// Footprint (x × z) of a size class, world units; zero for ExtraSmall and None.
    static Engine::Vector2 Footprint(LevelGeneratorSlot::SlotSize size);
};

/// A spawner box of the level tools (data only).
class Spawner : public Engine::Cloneable<Spawner, Engine::MonoBehaviour> {
public:
    /// The spawner's layout record.
    ::Quenza::Gulmora::SpawnerData spawnerData;
};

/// A mission marker placed on an edible or a block for the navigation booster.
class MissionMarker : public Engine::Cloneable<MissionMarker, Engine::MonoBehaviour> {
public:
    std::string icon;            ///< the mission edible's icon
    std::string iconBorder;      ///< the icon's border
    bool needDistanceText = true; ///< shows the distance
};

} // namespace Quenza::Gulmora
