#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace LiveOps {

/// The meta-game's UI sounds: each is the index of its clip in the audio player's effect list and, by name,
/// the clip's name. content/settings/AudioCollection.json lists the clips in this order.
struct SfxIDs {
    enum class Sfx : int32_t {
        sfx_bar_fill = 0,
        sfx_button = 1,
        sfx_chest_opening = 2,
        sfx_click_play = 3,
        sfx_coin_collect = 4,
        sfx_element_appear = 5,
        sfx_element_collect = 6,
        sfx_item_pop = 7,
    };
    static constexpr int32_t sfx_bar_fill = 0;
    static constexpr int32_t sfx_button = 1;
    static constexpr int32_t sfx_chest_opening = 2;
    static constexpr int32_t sfx_click_play = 3;
    static constexpr int32_t sfx_coin_collect = 4;
    static constexpr int32_t sfx_element_appear = 5;
    static constexpr int32_t sfx_element_collect = 6;
    static constexpr int32_t sfx_item_pop = 7;

    /// The names in index order.
    static constexpr std::array<std::string_view, 8> idStrings{
        "sfx_bar_fill", "sfx_button", "sfx_chest_opening", "sfx_click_play",
        "sfx_coin_collect", "sfx_element_appear", "sfx_element_collect", "sfx_item_pop"};
};

}  // namespace LiveOps
