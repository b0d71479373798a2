/*
 * Turns script text into timed actions and then, frame by frame, into SDL events. Parse checks
 * each line against a table of command forms and stores one Action per accepted line; Load feeds
 * it a file's text. TakeDue is meant to be called once per frame: it marks due actions as fired,
 * so the script object carries the playback state and cannot be replayed without parsing again.
 * Auto-released keys wait in m_PendingReleases between two calls, which is why Finished looks at
 * that list as well as at the actions.
 */
#include "engine/input/InputScript.h"
#include "engine/core/FileText.h"
#include "engine/core/FloatText.h"

#include "engine/core/Errors.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {

std::string Trim(const std::string& s)
{
    // The set includes '\r' because std::getline strips only '\n', so a script with CRLF line ends
    // would otherwise keep it on the last word.
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) {
        return "";
    }
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool ParseFloat(const std::string& s, float& out)
{
    return FloatText::Parse(s, out);
}

bool ParseInt(const std::string& s, std::int64_t& out)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // Requiring p == end rejects trailing text such as "12x"; an empty string or a value beyond 64
    // bits already fails through ec.
    return ec == std::errc() && p == end;
}

SDL_Event MouseButtonEvent(Uint32 type, float x, float y, const InputScript::Output& o, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.which = 0;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // Script positions are output pixels and mouse events carry window units: with a scale of 2, x
    // = 300 becomes 150. The scales must not be zero.
    e.button.x = static_cast<Sint32>(std::lround(x / o.pixelScaleX));
    e.button.y = static_cast<Sint32>(std::lround(y / o.pixelScaleY));
    return e;
}

SDL_Event MouseMoveEvent(float x, float y, const InputScript::Output& o)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = static_cast<Sint32>(std::lround(x / o.pixelScaleX));
    e.motion.y = static_cast<Sint32>(std::lround(y / o.pixelScaleY));
    return e;
}

SDL_Event FingerEvent(Uint32 type, std::int64_t id, float x, float y, const InputScript::Output& o)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = static_cast<SDL_FingerID>(id);
    // SDL finger positions are fractions of the window, unlike mouse positions: x = 640 at width
    // 1280 gives 0.5. The casts also avoid integer division.
    e.tfinger.x = x / static_cast<float>(o.width);
    e.tfinger.y = y / static_cast<float>(o.height);
    e.tfinger.pressure = 1.0f;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = 0;
    e.key.keysym.sym = key;
    // The scancode is derived from the keycode through SDL's current key mapping, so handlers that
    // read either field see the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return e;
}

} // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& sourceName)
{
    using C = ECommand;
    // command → (kind, number of numeric arguments, takes a name)
    struct CommandForm {
        C command;
        int numbers;
        // A touch command takes an id before its coordinates, on top of the count in `numbers`.
        bool touch;
        bool name;
        // Only read when `name` is set: it selects a lookup by button name instead of by SDL key
        // name.
        bool button;
        bool autoRelease;
    };
    // `key` and `button` have no command kind of their own: they are KeyDown with autoRelease set,
    // and TakeDue adds the matching key-up.
    static const std::map<std::string, CommandForm> commands = {
        {"press", {C::Press, 2, false, false, false, false}},
        {"move", {C::Move, 2, false, false, false, false}},
        {"release", {C::Release, 2, false, false, false, false}},
        {"right-press", {C::RightPress, 2, false, false, false, false}},
        {"right-release", {C::RightRelease, 2, false, false, false, false}},
        {"touch-down", {C::TouchDown, 2, true, false, false, false}},
        {"touch-move", {C::TouchMove, 2, true, false, false, false}},
        {"touch-up", {C::TouchUp, 2, true, false, false, false}},
        {"key-down", {C::KeyDown, 0, false, true, false, false}},
        {"key-up", {C::KeyUp, 0, false, true, false, false}},
        {"key", {C::KeyDown, 0, false, true, false, true}},
        {"button-down", {C::KeyDown, 0, false, true, true, false}},
        {"button-up", {C::KeyUp, 0, false, true, true, false}},
        {"button", {C::KeyDown, 0, false, true, true, true}},
        {"wheel", {C::Wheel, 2, false, false, false, false}},
        {"quit", {C::Quit, 0, false, false, false, false}},
    };

    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so messages give the line number an
        // editor shows.
        ++lineNumber;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Always throws, and the code below relies on it: after a failed check nothing else stops
        // the use of a missing table entry or argument. One bad line therefore discards the whole
        // script.
        auto fail = [&](const std::string& why) {
            throw DataError(sourceName + ":" + std::to_string(lineNumber) + ": " + why + " in '" + line + "'");
        };
        std::istringstream words(line);
        std::string when, name;
        words >> when >> name;
        Action a;
        a.line = lineNumber;
        // A trailing 's' alone decides between the two clocks: "90" is frame 90, "90s" is ninety
        // seconds.
        if (!when.empty() && when.back() == 's') {
            float t = 0.0f;
            if (!ParseFloat(when.substr(0, when.size() - 1), t) || t < 0.0f) {
                fail("bad time '" + when + "' (want seconds like 1.5s)");
            }
            a.atTime = true;
            a.time = t;
        } else if (!ParseInt(when, a.frame) || a.frame < 1) {
            fail("bad frame '" + when + "' (want a frame number from 1 or seconds like 1.5s)");
        }
        auto it = commands.find(name);
        if (it == commands.end()) {
            fail(name.empty() ? std::string("missing command") : "unknown command '" + name + "'");
        }
        const CommandForm& form = it->second;
        a.command = form.command;
        a.autoRelease = form.autoRelease;
        std::vector<std::string> args;
        for (std::string w; words >> w;) {
            args.push_back(w);
        }
        if (form.name) {
            std::string keyName;
            for (std::size_t i = 0; i < args.size(); ++i) {
                // Names may contain spaces, so the remaining words are joined with single ones:
                // "Left   Shift" is looked up as "Left Shift".
                keyName += (i > 0 ? " " : "") + args[i];
            }
            if (keyName.empty()) {
                fail("missing name");
            }
            if (form.button) {
                try {
                    a.key = Input::KeyForButton(keyName);
                } catch (const KeyNotFoundError&) {
                    // Turns the lookup error into a DataError, so the message carries the source
                    // and line like the others.
                    fail("unknown button '" + keyName + "'");
                }
            } else {
                a.key = Input::KeyFromName(keyName);
                if (a.key == SDLK_UNKNOWN) {
                    fail("unknown key '" + keyName + "'");
                }
            }
        } else {
            // The count must match exactly: press expects 2, touch-down 3 and quit 0, so "quit
            // now" is rejected.
            const std::size_t expected = static_cast<std::size_t>(form.numbers) + (form.touch ? 1 : 0);
            if (args.size() != expected) {
                fail("'" + name + "' takes " + std::to_string(expected) + " arguments, not " +
                     std::to_string(args.size()));
            }
            std::size_t i = 0;
            // The short circuit matters: i advances past the id only for touch commands, so X and
            // Y are read from args[1] and args[2] there and from args[0] and args[1] otherwise.
            if (form.touch && !ParseInt(args[i++], a.touchId)) {
                fail("bad touch id '" + args[0] + "'");
            }
            if (form.numbers == 2) {
                if (!ParseFloat(args[i], a.x) || !ParseFloat(args[i + 1], a.y)) {
                    fail("bad numbers '" + args[i] + " " + args[i + 1] + "'");
                }
            }
        }
        // Kept in line order, not sorted by time; TakeDue emits actions that fall due together in
        // this order.
        script.m_Actions.push_back(a);
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& path)
{
    return Parse(ReadFileText(path, "the input script"), path.string());
}

std::vector<SDL_Event> InputScript::TakeDue(std::int64_t frame, double time, const Output& output)
{
    std::vector<SDL_Event> events;
    // Releases from the previous call go out before new actions, so a key tapped on consecutive
    // frames gives down, up, down rather than two downs in a row. The list must be cleared before
    // the loop below adds this frame's taps.
    for (SDL_Keycode key : m_PendingReleases) {
        events.push_back(KeyEvent(SDL_KEYUP, key));
    }
    m_PendingReleases.clear();
    for (Action& a : m_Actions) {
        if (a.fired) {
            continue;
        }
        // Comparing with >= means an action is late rather than lost when frames are skipped: one
        // set for frame 5 still fires if the next call is for frame 7. The small tolerance absorbs
        // rounding in the accumulated time.
        const bool due = a.atTime ? time + 1e-9 >= a.time : frame >= a.frame;
        if (!due) {
            continue;
        }
        a.fired = true;
        switch (a.command) {
        case ECommand::Press:
            // Button events are preceded by a motion to the same point, so code that tracks the
            // pointer by motion events already has the right position when the button changes.
            events.push_back(MouseMoveEvent(a.x, a.y, output));
            events.push_back(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, a.x, a.y, output));
            break;
        case ECommand::Move:
            events.push_back(MouseMoveEvent(a.x, a.y, output));
            break;
        case ECommand::RightPress:
            events.push_back(MouseMoveEvent(a.x, a.y, output));
            events.push_back(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, a.x, a.y, output, SDL_BUTTON_RIGHT));
            break;
        case ECommand::RightRelease:
            events.push_back(MouseMoveEvent(a.x, a.y, output));
            events.push_back(MouseButtonEvent(SDL_MOUSEBUTTONUP, a.x, a.y, output, SDL_BUTTON_RIGHT));
            break;
        case ECommand::Release:
            events.push_back(MouseMoveEvent(a.x, a.y, output));
            events.push_back(MouseButtonEvent(SDL_MOUSEBUTTONUP, a.x, a.y, output));
            break;
        case ECommand::TouchDown:
            events.push_back(FingerEvent(SDL_FINGERDOWN, a.touchId, a.x, a.y, output));
            break;
        case ECommand::TouchMove:
            events.push_back(FingerEvent(SDL_FINGERMOTION, a.touchId, a.x, a.y, output));
            break;
        case ECommand::TouchUp:
            events.push_back(FingerEvent(SDL_FINGERUP, a.touchId, a.x, a.y, output));
            break;
        case ECommand::KeyDown:
            events.push_back(KeyEvent(SDL_KEYDOWN, a.key));
            if (a.autoRelease) {
                m_PendingReleases.push_back(a.key);
            }
            break;
        case ECommand::KeyUp:
            events.push_back(KeyEvent(SDL_KEYUP, a.key));
            break;
        case ECommand::Wheel: {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.type = SDL_MOUSEWHEEL;
            // The integer wheel fields need whole steps: 0.4 rounds to 0 and 0.5 to 1.
            e.wheel.x = static_cast<Sint32>(std::lround(a.x));
            e.wheel.y = static_cast<Sint32>(std::lround(a.y));
            e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            events.push_back(e);
            break;
        }
        case ECommand::Quit:
            // Produces no event, only the flag behind QuitRequested. The loop goes on, so other
            // actions due in this frame are still delivered.
            m_Quit = true;
            break;
        }
    }
    return events;
}

bool InputScript::Finished() const
{
    for (const Action& a : m_Actions) {
        if (!a.fired) {
            return false;
        }
    }
    // After a final `key` or `button`, one more TakeDue call is needed to deliver the key-up
    // before the script counts as finished.
    return m_PendingReleases.empty();
}

} // namespace engine
