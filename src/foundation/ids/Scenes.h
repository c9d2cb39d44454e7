#pragma once

#include "engine/core/Enum.h"

namespace Torvane {

// Each name is that of a file in content/scenes. The numbers travel in both protocols, as their low byte.
NAMED_ENUM(Scenes, int, Loading, Login, MainMenu, GameResult, BotTestScene, ChestScene, BigMap, SmallMap,
           MobileTestScene, DuelArena, MobileTestMap, TDMNewCamera, MobileTestMapFlag, Mobile_Test, ArtTest_Mobile,
           MobileDesertCaptureFlag, MobileDesertFlag_Mod, MobileDesertFlag_Mod2, KOTH, ForestArena, Mobile5x5,
           Mobile5x5_Bay, Mobile3x3, Mobile3x3_Bridge, Autotest, MobileFlow, KOTH_Mod2, AutoTestMap = 100,
           InstanceServer = 101);

} // namespace Torvane
