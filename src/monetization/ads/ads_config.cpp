#include "monetization/ads/ads_config.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>
#include <stdexcept>

#include "foundation/log.h"

namespace topsy::ads {
namespace {

using nlohmann::json;

class MappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void OnlyMembers(const json& object, const std::string& path, std::initializer_list<std::string_view> allowed) {
    if (!object.is_object()) throw MappingError("Expected an object at '" + path + "'.");
    for (const auto& [name, value] : object.items()) {
        if (std::ranges::find(allowed, name) == allowed.end()) {
            throw MappingError("Could not find member '" + name + "' on object of type '" + path + "'.");
        }
    }
}

const json& Required(const json& object, const std::string& path, const char* name) {
    const auto found = object.find(name);
    if (found == object.end())
        throw MappingError("Required property '" + std::string(name) + "' not found at '" + path + "'.");
    if (found->is_null())
        throw MappingError("Required property '" + std::string(name) + "' expects a non-null value at '" + path + "'.");
    return *found;
}

Option<std::string> OptionalString(const json& object, const std::string& path, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return None<std::string>();
    if (!found->is_string()) throw MappingError("Expected a string at '" + path + "." + name + "'.");
    return Some(found->get<std::string>());
}

int Integer(const json& value, const std::string& path) {
    if (!value.is_number_integer()) throw MappingError("Expected an integer at '" + path + "'.");
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                   : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                         value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        throw MappingError("Value at '" + path + "' was either too large or too small for an Int32.");
    }
    return value.get<int>();
}

/// A member's number, or its name.
template <class Enum>
Enum Enumeration(const json& value, const std::string& path) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        const auto names = EnumNames<Enum>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!names[i].empty() && names[i] == text) return static_cast<Enum>(i);
        }
        throw MappingError("Error converting value \"" + text + "\" at '" + path + "'.");
    }
    return static_cast<Enum>(Integer(value, path));
}

Config::AdUnit ReadUnit(const json& object, const std::string& path) {
    OnlyMembers(object, path, {"adNetwork", "adType", "adUnitId"});
    Config::AdUnit unit;
    unit.adNetwork = Enumeration<AdNetworkType>(Required(object, path, "adNetwork"), path + ".adNetwork");
    unit.adType = Enumeration<AdType>(Required(object, path, "adType"), path + ".adType");
    // A kind of ad that nobody can show makes the whole configuration unusable, rather than the manager built from it.
    if (unit.adType != AdType::Interstitial && unit.adType != AdType::Rewarded) {
        throw MappingError("Unknown ad type " + ToText(unit.adType) + " at '" + path + ".adType'.");
    }
    const json& id = Required(object, path, "adUnitId");
    if (!id.is_string()) throw MappingError("Expected a string at '" + path + ".adUnitId'.");
    unit.adUnitId = id.get<std::string>();
    return unit;
}

std::vector<Config::AdUnit> ReadUnits(const json& object, const char* name) {
    const json& array = Required(object, "Config", name);
    if (!array.is_array()) throw MappingError("Expected an array at '" + std::string(name) + "'.");
    std::vector<Config::AdUnit> units;
    for (std::size_t i = 0; i < array.size(); ++i) {
        units.push_back(ReadUnit(array[i], fmt::format("{}[{}]", name, i)));
    }
    return units;
}

Config Map(const json& root) {
    OnlyMembers(root, "Config", {"kidoz", "levelPlay", "waterfallSettings", "pullRewardedAds", "pushAds"});
    Config config;
    const json& kidoz = Required(root, "Config", "kidoz");
    OnlyMembers(kidoz, "kidoz", {"publisherId", "securityToken"});
    config.kidoz.publisherId = OptionalString(kidoz, "kidoz", "publisherId");
    config.kidoz.securityToken = OptionalString(kidoz, "kidoz", "securityToken");

    const json& levelPlay = Required(root, "Config", "levelPlay");
    OnlyMembers(levelPlay, "levelPlay", {"appKey"});
    config.levelPlay.appKey = OptionalString(levelPlay, "levelPlay", "appKey");

    const json& settings = Required(root, "Config", "waterfallSettings");
    OnlyMembers(settings, "waterfallSettings",
                {"maxConcurrentLoadRequests", "loadRequestTimeout", "penaltyDuration", "delayBetweenLoads",
                 "maxFallbackDurationAfterFailedShow"});
    Config::WaterfallSettings& s = config.waterfallSettings;
    for (const auto& [name, field] : {std::pair{"maxConcurrentLoadRequests", &s.maxConcurrentLoadRequests},
                                      {"loadRequestTimeout", &s.loadRequestTimeout},
                                      {"penaltyDuration", &s.penaltyDuration},
                                      {"delayBetweenLoads", &s.delayBetweenLoads},
                                      {"maxFallbackDurationAfterFailedShow", &s.maxFallbackDurationAfterFailedShow}}) {
        if (const auto found = settings.find(name); found != settings.end() && !found->is_null()) {
            *field = Integer(*found, std::string("waterfallSettings.") + name);
        }
    }
    config.pullRewardedAds = ReadUnits(root, "pullRewardedAds");
    config.pushAds = ReadUnits(root, "pushAds");
    return config;
}

constexpr std::string_view kSecretMembers[] = {"securityToken", "appKey"};

/// Every occurrence of each secret replaced by stars.
std::string MaskAll(std::string text, const std::set<std::string>& secrets) {
    std::vector<std::string> ordered(secrets.begin(), secrets.end());
    // Longest first, so that no part of a longer one is left.
    std::ranges::sort(ordered, [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& secret : ordered) {
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
            text.replace(at, secret.size(), "***");
        }
    }
    return text;
}

/// Takes the text values of the secret members at any depth, however their names are spelt, as read and as written
/// out again, and puts stars in their place.
void TakeSecrets(nlohmann::ordered_json& value, std::set<std::string>& secrets) {
    if (value.is_array()) {
        for (auto& item : value) TakeSecrets(item, secrets);
    }
    if (!value.is_object()) return;
    for (auto member = value.begin(); member != value.end(); ++member) {
        if (member->is_string() && std::ranges::find(kSecretMembers, member.key()) != std::end(kSecretMembers)) {
            const std::string secret = member->get<std::string>();
            const std::string written = nlohmann::ordered_json(secret).dump();
            if (!secret.empty()) secrets.insert({secret, written.substr(1, written.size() - 2)});
            *member = "***";
        } else {
            TakeSecrets(*member, secrets);
        }
    }
}

/// The reader quotes what it read last, which may be a piece of a secret that was cut short.
std::string MaskLastRead(std::string error, const std::string& source) {
    static constexpr std::string_view kLastRead = "last read: '";
    const std::size_t at = error.find(kLastRead);
    if (at == std::string::npos || MaskSecrets(source, source) == source) return error;
    const std::size_t from = at + kLastRead.size();
    const std::size_t to = error.find('\'', from);
    error.replace(from, to == std::string::npos ? std::string::npos : to - from, "***");
    return error;
}

/// How deeply the brackets of a JSON text nest.
std::size_t Depth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (quoted) {
            if (text[i] == '\\') {
                ++i;
            } else if (text[i] == '"') {
                quoted = false;
            }
        } else if (text[i] == '"') {
            quoted = true;
        } else if (text[i] == '[' || text[i] == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((text[i] == ']' || text[i] == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

/// The line that logs a fault of the text, which keeps the secrets out. A text that is JSON is quoted as it reads,
/// since a secret may be spelt with escapes; a broken one as it stands. So is one that nests more deeply than a
/// configuration ever does, since writing it out again would recurse once a level.
std::string FaultText(const std::string& error, const std::string& source) {
    static constexpr std::string_view kFault = "Exception while parsing config: {0}. Json: {1}";
    static constexpr std::size_t kDeepest = 32;
    nlohmann::ordered_json read(nlohmann::ordered_json::value_t::discarded);
    if (Depth(source) <= kDeepest) read = nlohmann::ordered_json::parse(source, nullptr, false);
    if (read.is_discarded()) return MaskSecrets(fmt::format(kFault, MaskLastRead(error, source), source), source);
    std::set<std::string> secrets;
    TakeSecrets(read, secrets);
    return MaskAll(fmt::format(kFault, error, read.dump()), secrets);
}

}  // namespace

std::string MaskSecrets(std::string text, const std::string& source) {
    // A scan of its own rather than a regular expression, whose matching recurses once a byte and so runs out of
    // stack on a long value. It also finds a value whose closing quote is missing, since a broken text is what gets
    // logged.
    std::set<std::string> secrets;
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    for (const std::string_view member : {"\"securityToken\"", "\"appKey\""}) {
        for (std::size_t at = source.find(member); at != std::string::npos; at = source.find(member, at + 1)) {
            std::size_t i = at + member.size();
            while (i < source.size() && isSpace(source[i])) ++i;
            if (i == source.size() || source[i] != ':') continue;
            for (++i; i < source.size() && isSpace(source[i]);) ++i;
            if (i == source.size() || source[i] != '"') continue;
            const std::size_t from = ++i;
            while (i < source.size() && source[i] != '"' && !(source[i] == '\\' && i + 1 == source.size())) {
                i += source[i] == '\\' ? 2 : 1;
            }
            if (i > from) secrets.insert(source.substr(from, i - from));
        }
    }
    return MaskAll(std::move(text), secrets);
}

Option<Config> Config::Parse(const std::string& jsonText) {
    try {
        Config config = Map(json::parse(jsonText));
        if (config.pullRewardedAds.empty()) {
            Log::Error("Rewarded ads configuration arrays can not be empty!");
            return None<Config>();
        }
        config.debugJsonText_ = jsonText;
        return Some(std::move(config));
    } catch (const std::exception& error) {
        Log::Error(FaultText(error.what(), jsonText));
        return None<Config>();
    }
}

}  // namespace topsy::ads
