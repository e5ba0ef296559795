/*
 * Resets the static state of the services one after another, so that a test starts without
 * leftovers; the calls passing nullptr take out the storage provider, client factory and file
 * system a test may have plugged in.
 */
#include "services/ServicesReset.h"

#include "core/TarnelLogger.h"
#include "data/config/DataManager.h"
#include "data/config/GameDataSet.h"
#include "platform/PlatformHooks.h"
#include "services/client/ClientService.h"
#include "services/host/NetworkCore.h"
#include "services/online/ClientNetworkService.h"
#include "services/save/DatabaseService.h"
#include "services/server/LocalServerService.h"

namespace services {

void ResetServicesForTests() {
    LocalServerService::ResetForTests();
    LocalServerService::SetStorageProvider(nullptr);
    ClientNetworkService::ResetForTests();
    NetworkCore::ResetForTests();
    NetworkCore::SetClientFactory(nullptr);
    // Destroys the old facade at once and puts a new one in place, so references taken earlier
    // dangle from here on.
    ClientService::ResetForTests();
    DatabaseService::ResetForTests();
    DatabaseService::UseFileSystemForTests(nullptr);
    data::GameDataSet::ResetForTests();
    data::DataManager::ResetForTests();
    platform::PlatformHooks::ResetForTests();
    core::TarnelLogger::ResetForTests();
}

}  // namespace services
