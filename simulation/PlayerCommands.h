#pragma once

#include "engine/core/Event.h"

#include <cstdint>

namespace sim {

class Town;

// Who gave a command: the player's own input or the built-in bot at the
// player's side.
enum class ECommandSource : std::int32_t { Player = 0, Bot = 1 };

// A command that passed its checks and changed the model: an order from town
// `fromId` to `toId`, or (cancel) the drop of `fromId`'s standing target.
struct PlayerCommand {
    ECommandSource source = ECommandSource::Player;
    std::int32_t fromId = 0;
    std::int32_t toId = 0;
    bool cancel = false;
};

// The player's order path shared by the input layer, the headless simulator's
// scripted orders and bot, and tests: the checks an order must pass, then the
// town's own operation. Its only state is the class-wide event that reports
// every command given (the battle recorder listens) and who is giving them.
class PlayerCommands {
public:
    // Raised after every command that changed the model.
    static engine::Event<const PlayerCommand&>& OnCommand();

    // Marks the commands given while it lives as the bot's.
    class BotScope {
    public:
        BotScope();
        ~BotScope();
        BotScope(const BotScope&) = delete;
        BotScope& operator=(const BotScope&) = delete;

    private:
        ECommandSource m_Previous;
    };

    // While a replay plays, the player's own input (and the bot) must not
    // change the battle: every command is refused but those given inside a
    // PlaybackScope.
    static void SetLocked(bool locked);
    static bool Locked();
    class PlaybackScope {
    public:
        PlaybackScope();
        ~PlaybackScope();
        PlaybackScope(const PlaybackScope&) = delete;
        PlaybackScope& operator=(const PlaybackScope&) = delete;

    private:
        bool m_Previous;
    };

    // Orders `from` to send towards `to` (Town::SetTarget): only from a player
    // (Nyan) town, along a road it has (`to` attached), never to itself. False,
    // with nothing changed, when a check fails.
    static bool IssueOrder(Town& from, Town& to);
    static bool CanOrder(const Town& from, const Town& to);

    // Drops the standing target of a player town, as pressing the armed town
    // again does: the town's rule that highlighting an armed (Editing) town
    // with a target clears the target, which leaves the town Selected. False,
    // with nothing changed, for a town of another faction or one without a
    // target.
    static bool CancelTarget(Town& town);
    static bool CanCancelTarget(const Town& town);
};

} // namespace sim
