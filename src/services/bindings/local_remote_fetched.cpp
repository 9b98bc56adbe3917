/*
 * Completes the remote-config handover at once with values from the defaults resource.
 */
#include "services/bindings/local_remote_fetched.h"

namespace topsy {

void UseLocalRemoteConfig() {
    RemoteConfig::ImplInit::Init(
        std::make_shared<LocalRemoteFetched>(RemoteConfig::LocalConfigValues::LoadDefaultConfig()));
}

}  // namespace topsy
