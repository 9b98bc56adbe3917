#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/host/options.h"
#include "engine/storage/files.h"
#include "serve/site.h"
#include "support/loopback_server.h"

namespace topsy {

/// Serves the bundled example more-apps content on the loopback server, with any further routes that `more` adds
/// before it listens, and points the game at it through `overlay`. Answers the examples' folder.
inline std::filesystem::path ServeExampleMoreApps(
    LoopbackServer& server, const std::filesystem::path& overlay,
    const std::function<void(httplib::Server&, const std::filesystem::path& examples)>& more = {}) {
    const std::filesystem::path examples = BundledResources().back() / "examples" / "more-apps";
    server.Bind();
    serve::Serve(server.server,
                 std::make_shared<serve::MoreAppsSite>(serve::MoreAppsSite::FromFolder(examples / "server")),
                 server.At(""));
    if (more) more(server.server, examples);
    server.Listen();
    const std::string base = server.At("/moreapps/");
    EXPECT_FALSE(
        WriteFileAtomically(overlay / "MoreAppsData.json", nlohmann::json{{"MoreAppsIconLink", base + "icon"},
                                                                          {"MoreAppsVersionUrl", base + "version"},
                                                                          {"MoreAppsLink", base + "apps"},
                                                                          {"MoreAppsName", "TopsyTower"}}
                                                               .dump()));
    return examples;
}

}  // namespace topsy
