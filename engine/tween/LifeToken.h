#pragma once

#include <memory>

namespace engine {

class LifeToken;

// The living end of a liveness pair: a member of whatever may go away
// (a component, the hidden Lifetime component of a scene object). Its
// destructor marks every LifeToken taken from it dead. Not copyable: one
// source stands for one lifetime.
class LifeSource {
public:
    LifeSource() : m_Alive(std::make_shared<bool>(true)) {}
    LifeSource(const LifeSource&) = delete;
    LifeSource& operator=(const LifeSource&) = delete;
    ~LifeSource() { *m_Alive = false; }

    LifeToken Token() const;

private:
    std::shared_ptr<bool> m_Alive;
};

// A cheap, copyable answer to "is that thing still there?". A default token
// (taken from nothing) is never alive and IsSet() is false. Holders check Alive() before every
// use of the pointer they guard; the token never keeps the thing alive.
class LifeToken {
public:
    LifeToken() = default;
    bool Alive() const
    {
        const auto alive = m_Alive.lock();
        return alive && *alive;
    }
    // Taken from a source (alive or not), as opposed to a default token.
    bool IsSet() const { return m_Set; }

private:
    friend class LifeSource;
    explicit LifeToken(std::weak_ptr<bool> alive) : m_Alive(std::move(alive)), m_Set(true) {}
    std::weak_ptr<bool> m_Alive;
    bool m_Set = false;
};

inline LifeToken LifeSource::Token() const
{
    return LifeToken(m_Alive);
}

} // namespace engine
