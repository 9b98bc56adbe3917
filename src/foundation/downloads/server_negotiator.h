#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "foundation/downloads/server_request.h"

namespace topsy {

/// Runs requests: waits for each transfer without holding up a frame, hands the answer to its request, and retries a
/// failed one after its wait until its tries are used up. Its routines end when its object is deactivated, and the
/// requests then stay as they are.
class UniversalServerNegotiator : public Component {
public:
    COMPONENT(UniversalServerNegotiator, Component)

    /// Resets the request and starts it.
    void Request(ServerRequestPtr request);

    /// What each request that this starts may take.
    WebLimits m_Limits;

protected:
    virtual void Retry(ServerRequestPtr request);
    virtual void CompletionSuccessfull(ServerRequest& /*request*/) {}
    virtual void CompletionFailed(ServerRequest& /*request*/) {}

private:
    Routine Await(ServerRequestPtr request);
    Routine RetryLater(ServerRequestPtr request);
};

/// A file of the download's cache could not be written: the data folder is full or cannot be written to. That is the
/// device's state rather than a fault, so the download is given up with a warning.
class CacheWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Shared by every kind of UniversalServerAdverts.
class ServerAdvertsBase : public UniversalServerNegotiator {
public:
    COMPONENT(ServerAdvertsBase, UniversalServerNegotiator)

    /// The folder of the app's data that is kept across runs.
    static std::filesystem::path PersistentDataPath();

    /// Writes the file atomically, making the folder as needed; the name is made one safe file name. Throws a
    /// CacheWriteError when it cannot be written.
    virtual void SaveFile(const std::filesystem::path& folder, std::string_view bytes, std::string_view fileName);
    /// Throws when the text is no Base64 or its bytes no PNG, writing nothing.
    virtual void SaveFileFrom64(const std::filesystem::path& folder, std::string_view text, std::string_view fileName);
    /// The picture in that file, or null when there is none or it does not decode (which is logged).
    static std::shared_ptr<Sprite> LoadPersistentImage(const std::filesystem::path& path);
    /// The same, for a file named as SaveFile names it.
    static std::shared_ptr<Sprite> LoadPersistentImage(const std::filesystem::path& folder, std::string_view fileName);
};

/// Drives one whole download: the JSON document of type T, then the pictures that the subclass asks for, then keeps
/// the pictures as PNG files in `GetPersistentPath()` and the JSON text under `m_PrefsKey`, and tells the subclass.
/// Nothing is kept unless every picture arrived.
template <class T>
class UniversalServerAdverts : public ServerAdvertsBase {
public:
    COMPONENT(UniversalServerAdverts, ServerAdvertsBase)

    explicit UniversalServerAdverts(std::string prefsKey = {}) : m_PrefsKey(std::move(prefsKey)) {}

    void AddPngRequest(std::string url, std::string name) {
        auto request = std::make_shared<PngRequest>(std::move(url), std::move(name));
        request->Limits = m_Limits;
        Request(request);
        if (m_PngRequests) m_PngRequests->push_back(std::move(request));
    }

    /// Forgets the download; transfers still under way end on requests that nothing looks at.
    void Stop() {
        m_JsonRequest = nullptr;
        m_PngRequests.reset();
    }

    bool IsDownloading() const { return m_JsonRequest != nullptr; }

    std::shared_ptr<JsonRequest<T>> m_JsonRequest;
    std::optional<std::vector<std::shared_ptr<PngRequest>>> m_PngRequests;
    std::string m_PrefsKey;

protected:
    /// Makes `m_JsonRequest` and passes it to Request.
    virtual void DownloadMainJson(const std::string& /*version*/) {}
    /// Makes `m_PngRequests`, possibly empty, and adds a request for each picture to fetch. The base has none to ask
    /// for, and ends the download.
    virtual void RequestPngs(const T& /*parsed*/) {
        Log::Info("Json no requests for pngs" + Describe());
        m_JsonRequest = nullptr;
    }
    virtual void DownloadedSuccessfull() {}
    virtual std::filesystem::path GetPersistentPath() { return PersistentDataPath(); }

    void OnPhysicsStep() override {
        if (!m_JsonRequest) return;
        try {
            Drive();
        } catch (const CacheWriteError& error) {
            Log::Warning(std::string(error.what()) + " " + Describe());
            Stop();
        } catch (...) {
            Log::Exception(std::current_exception());
            Stop();
        }
    }

private:
    void Drive() {
        if (m_JsonRequest->State == ServerRequestState::Error) {
            Log::Error("Cant download json request so abort update " + Describe());
            Stop();
            return;
        }
        if (m_JsonRequest->State != ServerRequestState::Completed) return;
        if (!m_PngRequests) {
            Log::Debug("PNGS " + Describe());
            const std::shared_ptr<JsonRequest<T>> json = m_JsonRequest;  // RequestPngs may stop the download
            RequestPngs(json->GetObject());
            return;
        }
        bool allDone = true;
        for (const auto& png : *m_PngRequests) {
            if (png->State == ServerRequestState::Error) {
                Log::Error("Textures download has errors " + Describe());
                Stop();
                return;
            }
            allDone = allDone && png->State == ServerRequestState::Completed;
        }
        if (!allDone) return;
        Log::Info("FULL OK " + Describe());
        const std::filesystem::path folder = GetPersistentPath();
        for (const auto& png : *m_PngRequests) SaveFile(folder, png->GetData(), png->GetName() + ".png");
        Preferences::SetString(m_PrefsKey, m_JsonRequest->GetJson());
        Preferences::Save();
        Log::Info("FINISHED " + Describe() + " " + m_PrefsKey);
        Stop();
        DownloadedSuccessfull();
    }
};

}  // namespace topsy
