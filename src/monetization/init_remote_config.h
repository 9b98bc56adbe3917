#pragma once

#include "foundation/singleton.h"
#include "monetization/outside/analytics_service.h"
#include "services/bindings/remote_config.h"

namespace topsy {

/// Fetches the remote configuration once the analytics service is ready, and hands the binding its reader. A step
/// that fails leaves the binding on the shipped defaults for the run.
class InitRemoteConfig final : public FetchInstanceBehaviour<InitRemoteConfig> {
public:
    COMPONENT(InitRemoteConfig, FetchInstanceBehaviour<InitRemoteConfig>)

    static constexpr int REFRESH_CACHE_AFTER_MINUTES = 5;

    /// Reads the service's current values.
    class Fetched final : public IRemoteFetched {
    public:
        std::string GetString(const std::string& key) const override;
        bool GetBool(const std::string& key) const override;
        std::int64_t GetLong(const std::string& key) const override;
        std::string ToString() const override { return "the fetched remote configuration"; }
    };

    /// The developer console's check that the remote configuration holds every default key.
    void SetupQualityControlTest();
    void ValidateRemoteConfig();

protected:
    void OnSetup() override;
    Routine Fetch() override;
    void OnFetched() override;
};

}  // namespace topsy
