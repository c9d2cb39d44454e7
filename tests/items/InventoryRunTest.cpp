#include "engine/maths/Random.h"
#include "items/Carrier.h"
#include "items/inventory/DropItemModule.h"
#include "items/inventory/ItemStack.h"
#include "items/inventory/QuickSlot.h"
#include "items/world/ItemKinds.h"
#include "support/HeldItems.h"
#include "support/LogGuard.h"

#include <map>

namespace Torvane {
namespace {

// A long run of random picks, belt links and unlinks, uses, drops and throw-aways: at every step each kind is held
// as often as it came in less what was used or thrown, no stack mixes kinds or passes its size, and every belt link
// is the stack's own.
TEST_F(OnCarrier, ThroughALongRandomRunNothingIsLostOrDoubled) {
    AllowError("ability presets has not index");
    const ItemId kinds[] = {ItemId::SmallPotion, ItemId::MediumPotion,   ItemId::HugePotion,
                            ItemId::FlairScroll, ItemId::TeleportScroll, ItemId::CommonSpellItem};
    std::map<ItemId, int> expected;
    int used = 0;
    belt->OnItemUsed.Add([&](ItemId id) {
        --expected[id];
        ++used;
    });
    RandomGenerator dice(7);
    for (int step = 0; step < 600; ++step) {
        switch (dice.Range(0, 6)) {
        case 0:
        case 1: {
            const ItemId id = kinds[dice.Range(0, 6)];
            if (Add(id)) ++expected[id];
            break;
        }
        case 2:
            if (!inventory->itemStacks.empty()) {
                const Shared<ItemStack> stack = inventory->itemStacks[dice.Range(0, int(inventory->itemStacks.size()))];
                --expected[stack->ItemsId()];
                inventory->dropItemModule->DropItem(stack, false);
            }
            break;
        case 3: RelinkRandomSlot(*belt, *inventory, dice); break;
        case 4: belt->UseQuickSlot(dice.Range(0, int(belt->quickSlots.size()))); break;
        default: game.Step(dice.Range(1, 30) * 0.1f); break;
        }
        std::map<ItemId, int> held = HeldItems(*inventory);
        ASSERT_FALSE(HasFailure()) << "a stack went wrong at step " << step;
        for (ItemId id : kinds) ASSERT_EQ(held[id], expected[id]) << EnumName(id) << " at step " << step;
    }
    EXPECT_GT(used, 5);
}

} // namespace
} // namespace Torvane
