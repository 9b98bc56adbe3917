// The ads configuration reader, on any text: it answers a record or none and never throws, and whatever it logs keeps
// the accounts' secrets out.

#include <nlohmann/json.hpp>

#include "fuzz_run.h"
#include "monetization/ads/ads_config.h"

namespace topsy::fuzz {
namespace {

/// The secret members' values as the record would hold them. Values made only of stars, or shorter than four bytes,
/// cannot be told from the masks and from the log's own words, and are left out.
std::vector<std::string> Secrets(std::string_view text) {
    std::vector<std::string> secrets;
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return secrets;
    const auto add = [&](const char* account, const char* member) {
        const auto found = root.find(account);
        if (found == root.end() || !found->is_object()) return;
        const auto value = found->find(member);
        if (value == found->end() || !value->is_string()) return;
        const std::string secret = value->get<std::string>();
        if (secret.size() >= 4 && secret.find('*') == std::string::npos) secrets.push_back(secret);
    };
    add("kidoz", "securityToken");
    add("levelPlay", "appKey");
    return secrets;
}

}  // namespace
}  // namespace topsy::fuzz

void topsy::fuzz::TestOne(std::string_view bytes) {
    const FuzzRun& run = FuzzRun::Get();
    const std::string text(bytes);

    ads::Config::Parse(text);
    for (const std::string& secret : Secrets(text)) {
        for (const LogLine& line : run.lines) {
            if (line.text.find(secret) != std::string::npos) Fail("a secret reached the log");
        }
    }
}
