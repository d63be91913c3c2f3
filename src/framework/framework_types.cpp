#include "framework/framework_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "framework/pools/cache_me.h"
#include "framework/pools/pool_watcher.h"
#include "framework/pools/singleton_pools.h"
#include "framework/timers/singleton_timer.h"

namespace tf {

void RegisterFrameworkTypes() {
    RegisterEnum<Pool>({{"None", Pool::None},
                        {"Entities", Pool::Entities},
                        {"Decals", Pool::Decals},
                        {"Projectiles", Pool::Projectiles},
                        {"Audio", Pool::Audio}});
    Types::Register<SingletonTimer>("SingletonTimer");
    Types::Register<SingletonPools>("SingletonPools");
    Types::Register<PoolWatcher>("PoolWatcher");
    Types::Register<CacheMe>("CacheMe");
}

}  // namespace tf
