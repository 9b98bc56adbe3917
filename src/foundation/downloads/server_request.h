#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/web_request.h"
#include "engine/render/sprite.h"
#include "engine/storage/preferences.h"
#include "foundation/log.h"

namespace topsy {

enum class ServerRequestState { Initial, Completed, Error };

struct ServerRequestConstant {
    static constexpr int DefaultTries = 4;
    static constexpr float defaultRetryWait = 3;  ///< Seconds of game time.
};

/// One thing to fetch from the maker's server: what it received, how it stands, and how many retries it has left.
/// Requests are shared, so that a transfer still running after its download was stopped has something to finish on.
class ServerRequest {
public:
    virtual ~ServerRequest() = default;

    /// False: an answer with an error is a failed attempt.
    virtual bool HandleError() { return false; }
    /// Throws for an empty answer.
    virtual void SetData(std::string data);
    /// Checks and takes in what was received; what it throws makes the attempt a failed one.
    virtual void Completed() {}
    /// Starts the transfer in `Www` and answers true, or answers false when the request is done without one.
    virtual bool Run() = 0;
    virtual void Reset();
    const std::string& GetData() const { return Data; }
    virtual std::string ToString() const { return "Server request"; }

    std::optional<Task<WebResponse>> Www;
    std::string Data;
    ServerRequestState State = ServerRequestState::Initial;
    int Tries = ServerRequestConstant::DefaultTries;
    float RetryWait = ServerRequestConstant::defaultRetryWait;
    WebLimits Limits;
};

using ServerRequestPtr = std::shared_ptr<ServerRequest>;

/// One picture, fetched by address. Bytes that do not decode as a PNG are a failed attempt.
class PngRequest final : public ServerRequest {
public:
    PngRequest(std::string url, std::string name) : m_Url(std::move(url)), m_Name(std::move(name)) {}

    bool Run() override;
    void Completed() override;
    void Reset() override;
    std::string ToString() const override { return "Png file " + m_Url + " " + m_Name; }

    const std::string& GetName() const { return m_Name; }
    /// The decoded picture, once completed.
    const std::shared_ptr<Sprite>& GetTexture() const { return m_Texture; }

    std::string m_Url;
    std::string m_Name;  ///< The file name without its ending.
    std::shared_ptr<Sprite> m_Texture;
};

/// The preference key under which a record's answer for one version is kept.
std::string JsonCacheKey(std::string_view recordName, std::string_view version);

/// A JSON document, posted for as a form whose one field "text" holds `m_IniJson`, parsed into T and kept as UTF-8 in
/// the preferences per version. T names itself with `kRecordName` and reads itself with a static `Parse(text)`, which
/// throws for a document it cannot take.
template <class T>
class JsonRequest final : public ServerRequest {
public:
    JsonRequest(std::string url, std::string iniJson, std::string version)
        : m_Url(std::move(url)), m_IniJson(std::move(iniJson)), m_Version(std::move(version)) {}

    /// A cached answer that still parses completes the request at once, without a transfer; one that does not is
    /// dropped, and the document is fetched afresh.
    bool Run() override {
        if (const std::string cached = GetCached(); !cached.empty()) {
            try {
                Data = cached;
                Completed();
                State = ServerRequestState::Completed;
                return false;
            } catch (const std::exception& error) {
                Log::Warning("Dropping the cached " + std::string(T::kRecordName) + ": " + error.what());
                Preferences::DeleteKey(CacheKey());
                Preferences::Save();
                Reset();
            }
        }
        Www = Web::PostForm(m_Url, {{"text", m_IniJson}}, Limits);
        return true;
    }

    void Completed() override {
        m_T = T::Parse(Data);
        m_Json = Data;
        if (GetCached() != m_Json) SaveCache(m_Json);
    }

    void Reset() override {
        ServerRequest::Reset();
        m_T = T{};
        m_Json.clear();
    }

    std::string ToString() const override { return "Json " + m_Url + " " + m_Version; }

    const T& GetObject() const { return m_T; }
    const std::string& GetJson() const { return m_Json; }
    std::string GetCached() const { return Preferences::GetString(CacheKey()); }
    void SaveCache(const std::string& json) const {
        Preferences::SetString(CacheKey(), json);
        Preferences::Save();
    }

    std::string m_Url;
    std::string m_IniJson;
    std::string m_Version;
    T m_T{};
    std::string m_Json;

private:
    std::string CacheKey() const { return JsonCacheKey(T::kRecordName, m_Version); }
};

}  // namespace topsy
