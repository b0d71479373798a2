/*
 * Adds a constant to the state and scrambles the sum into each output.
 */
#include "Rng.h"

namespace sfxgen {

std::uint64_t Rng::NextU64()
{
    m_State += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_State;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Unit()
{
    // Keeps 53 bits, all a double holds exactly, so the result stays below 1.
    return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace sfxgen
