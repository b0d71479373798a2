#include "simulation/sim_tools/BotProfile.h"

namespace sim {

BotProfile BotProfile::For(EBotSkill skill)
{
    BotProfile profile;
    profile.skill = skill;
    switch (skill) {
    case EBotSkill::Novice:
        // Someone who looks up once a second and drags one arrow at a time,
        // waits for a clear edge before attacking, and has not yet learnt to
        // send help to a town under attack, nor that a siege its owner keeps
        // feeding never falls.
        profile.thinkInterval = 1.0f;
        profile.maxOrders = 1;
        profile.margin = 4;
        profile.reinforceThreatened = false;
        profile.avoidTornadoes = false;
        profile.leaveFedSieges = false;
        break;
    case EBotSkill::Intermediate:
        // Knows the rules and defends, but is slower and ignores the storm.
        profile.thinkInterval = 0.5f;
        profile.maxOrders = 3;
        profile.avoidTornadoes = false;
        break;
    case EBotSkill::Full:
        break;
    }
    return profile;
}

std::optional<EBotSkill> BotProfile::Parse(std::string_view name)
{
    for (const EBotSkill skill : {EBotSkill::Novice, EBotSkill::Intermediate, EBotSkill::Full}) {
        if (name == Name(skill)) {
            return skill;
        }
    }
    return std::nullopt;
}

const char* BotProfile::Name(EBotSkill skill)
{
    switch (skill) {
    case EBotSkill::Novice:
        return "novice";
    case EBotSkill::Intermediate:
        return "intermediate";
    case EBotSkill::Full:
        return "full";
    }
    return "full";
}

} // namespace sim
