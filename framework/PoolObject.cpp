/*
 * Sends a pooled instance back by the most informed route: the manager comes first because it also
 * keeps rent and timer records, which a direct return to the pool would leave behind.
 */
#include "framework/PoolObject.h"

#include "engine/scene/Scene.h"
#include "framework/ObjectPool.h"
#include "framework/PoolManager.h"

namespace fw {

void PoolObject::ReturnOrDestroy()
{
    if (m_OwningPoolManager != nullptr) {
        m_OwningPoolManager->ReturnObject(&GetGameObject());
    } else if (m_OwningPool != nullptr) {
        m_OwningPool->ReturnObject(&GetGameObject());
    } else {
        GetScene().Destroy(&GetGameObject());
    }
}

bool PoolObject::HasObjectBeenReturnedToPool() const
{
    return m_OwningPool != nullptr && m_OwningPool->IsObjectAvailableInPool(&GetGameObject());
}

} // namespace fw
