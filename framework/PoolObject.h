#pragma once

#include "framework/QelObject.h"

namespace fw {

class ObjectPool;
class PoolManager;

// The marker on every pooled instance: the pool that made it and the manager
// that last rented it (or none). Owned by its instance; the pool and manager
// outlive their instances' use of these links (they are cleared when a pool
// destroys its instances). Never returns itself to a pool it did not come from.
class PoolObject : public QelObject {
public:
    // Back through the owning manager, else the owning pool, else destroyed.
    void ReturnOrDestroy();
    // False without an owning pool; else whether it waits in that pool.
    bool HasObjectBeenReturnedToPool() const;
    void SetOwningPool(ObjectPool* pool) { m_OwningPool = pool; }
    void SetOwningPoolManager(PoolManager* manager) { m_OwningPoolManager = manager; }
    ObjectPool* OwningPool() const { return m_OwningPool; }
    PoolManager* OwningPoolManager() const { return m_OwningPoolManager; }

private:
    ObjectPool* m_OwningPool = nullptr;
    PoolManager* m_OwningPoolManager = nullptr;
};

} // namespace fw
