/*
 * Ties a module to its spell: finds the spell when none is set, waits for its initiation and then
 * runs Init. Stopping the wait also resets the handle to None, so destroying the module later does
 * not hand back a spent one.
 */
#include "spells/modules/ExecutionLogic.h"

#include "spells/casting/Spell.h"

namespace Torvane {

void ExecutionLogic::Describe(Fields& f) { f("spell", spell); }

void ExecutionLogic::OnValidate() {
    if (!spell) spell = FindComponent<Spell>();
}

void ExecutionLogic::WhenCreated() {
    if (spell) initWait = spell->onInitiated.WaitEvent(this, &ExecutionLogic::OnSpellInit);
}

void ExecutionLogic::OnSpellInit() {
    spell->onInitiated.StopWaitEvent(std::exchange(initWait, Subscription::None));
    Init();
}

void ExecutionLogic::WhenDestroyed() {
    if (spell) spell->onInitiated.StopWaitEvent(std::exchange(initWait, Subscription::None));
}

void StagedExecutionLogic::DescribeStages(Fields& f) {
    f("executeStart", executeStart);
    f("executeUpdate", executeUpdate);
    f("executeEnd", executeEnd);
}

} // namespace Torvane
