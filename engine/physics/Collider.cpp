/*
 * Keeps the class-wide list of enabled colliders that ray queries walk. The pointers are not
 * owned, so OnDisable must run before a collider is destroyed.
 */
#include "engine/physics/Collider.h"

#include "engine/core/ClassWide.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Collider*>& List()
{
    // Created on first use, so it does not depend on static initialisation order between source
    // files.
    static std::vector<Collider*> colliders;
    return colliders;
}

const bool registered = ClassWide::Register("Collider", [] { List().clear(); });

} // namespace

const std::vector<Collider*>& Collider::Enabled()
{
    return List();
}

void Collider::OnEnable()
{
    List().push_back(this);
}

void Collider::OnDisable()
{
    std::erase(List(), this);
}

} // namespace engine
