/*
 * Frees an object's own material and mesh copies, recognised purely by their name, when a
 * component is removed or the step is forced early. Freed copies leave the list or holder, so a
 * second run finds nothing to destroy again.
 */
#include "framework/QelBehaviour.h"

#include "engine/scene/GameObject.h"
#include "framework/MaterialRenderer.h"

#include <string>
#include <string_view>

namespace fw {

namespace {

bool IsInstanceName(std::string_view name)
{
    constexpr std::string_view suffix = "(Instance)";
    // The length test keeps the subtraction from wrapping below zero; "Rock(Instance)" has 14
    // characters, so its last 10 are compared.
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

} // namespace

void QelBehaviour::CleanupInstancedMaterials()
{
    if (auto* renderer = GetComponent<MaterialRenderer>()) {
        auto& list = renderer->materials;
        for (auto it = list.begin(); it != list.end();) {
            if (*it && IsInstanceName((*it)->name)) {
                (*it)->mainTexture.reset();
                (*it)->Destroy();
                // Erasing invalidates the iterator, so the loop goes on from the one erase
                // returns.
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (auto* holder = GetComponent<MeshHolder>()) {
        if (holder->mesh && IsInstanceName(holder->mesh->name)) {
            auto mesh = std::move(holder->mesh);
            holder->mesh.reset();
            mesh->Destroy();
        }
    }
}

void QelBehaviour::CleanUpQelBehaviours(engine::GameObject& object)
{
    for (QelBehaviour* behaviour : object.GetComponentsInChildren<QelBehaviour>(true)) {
        behaviour->ForceOnDestroyCall();
    }
}

void QelBehaviour::OnDestroy()
{
    CleanupInstancedMaterials();
}

} // namespace fw
