/*
 * Checks an order or a cancel against the replay lock and the town's state, lets the town carry it
 * out, then raises one event tagged with the current source. Source, lock and playback flag are
 * shared by the whole program; each scope saves the value it finds and puts it back, so nested
 * scopes must end in reverse order.
 */
#include "simulation/PlayerCommands.h"

#include "simulation/Town.h"

namespace sim {

namespace {
ECommandSource g_Source = ECommandSource::Player;
bool g_Locked = false;
bool g_InPlayback = false;

bool Refused()
{
    return g_Locked && !g_InPlayback;
}
} // namespace

void PlayerCommands::SetLocked(bool locked)
{
    g_Locked = locked;
}

bool PlayerCommands::Locked()
{
    return g_Locked;
}

PlayerCommands::PlaybackScope::PlaybackScope() : m_Previous(g_InPlayback)
{
    g_InPlayback = true;
}

PlayerCommands::PlaybackScope::~PlaybackScope()
{
    g_InPlayback = m_Previous;
}

engine::Event<const PlayerCommand&>& PlayerCommands::OnCommand()
{
    // Built on first use, so it is ready even for a subscriber that runs during static
    // initialisation.
    static engine::Event<const PlayerCommand&> event;
    return event;
}

PlayerCommands::BotScope::BotScope() : m_Previous(g_Source)
{
    g_Source = ECommandSource::Bot;
}

PlayerCommands::BotScope::~BotScope()
{
    g_Source = m_Previous;
}

bool PlayerCommands::CanOrder(const Town& from, const Town& to)
{
    return from.Owner() == ERace::Nyan && &from != &to && from.IsTownAttached(to);
}

bool PlayerCommands::IssueOrder(Town& from, Town& to)
{
    if (Refused() || !CanOrder(from, to)) {
        return false;
    }
    from.SetTarget(&to);
    // Raised after SetTarget returns, and a refused order raises nothing.
    OnCommand().Raise(PlayerCommand{g_Source, from.Id(), to.Id(), false});
    return true;
}

bool PlayerCommands::CanCancelTarget(const Town& town)
{
    return town.Owner() == ERace::Nyan && town.Target() != nullptr;
}

bool PlayerCommands::CancelTarget(Town& town)
{
    if (Refused() || !CanCancelTarget(town)) {
        return false;
    }
    // A press on an armed town arrives here already Editing; other callers arm
    // it first, so the highlight takes the cancelling branch.
    town.SetTownInternalState(ETownInternalState::Editing);
    town.HighlightTown();
    // A cancel has no target town, so listeners must test the flag before reading the 0 as an id.
    OnCommand().Raise(PlayerCommand{g_Source, town.Id(), 0, true});
    return true;
}

} // namespace sim
