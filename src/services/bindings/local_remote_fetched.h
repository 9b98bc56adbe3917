#pragma once

#include "services/bindings/remote_config.h"

namespace topsy {

/// Fetched values that are only the shipped defaults, for a run that has no remote configuration to fetch.
class LocalRemoteFetched final : public IRemoteFetched {
public:
    explicit LocalRemoteFetched(RemoteConfig::LocalConfigValues values) : values_(std::move(values)) {}

    std::string GetString(const std::string& key) const override { return values_.Get<std::string>(key); }
    bool GetBool(const std::string& key) const override { return values_.Get<bool>(key); }
    std::int64_t GetLong(const std::string& key) const override { return values_.Get<std::int64_t>(key); }
    std::string ToString() const override { return "the shipped defaults"; }

private:
    RemoteConfig::LocalConfigValues values_;
};

/// Hands the remote-config binding the shipped defaults as its fetched values, so that nothing at start waits for a
/// fetch. Call it once, early in the run; it throws when the defaults resource is missing or malformed.
void UseLocalRemoteConfig();

}  // namespace topsy
