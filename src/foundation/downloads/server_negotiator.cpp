/*
 * Carries a request from start to outcome: Request starts the transfer, Await judges the answer,
 * and a failure goes through Retry and RetryLater back to Request. All progress is kept in the
 * shared request, which Drive polls for its State. The second half writes downloaded files and
 * reads pictures back, with both directions naming files through FileIn so that they agree.
 */
#include "foundation/downloads/server_negotiator.h"

#include "engine/host/application.h"
#include "engine/storage/files.h"
#include "foundation/downloads/file_names.h"
#include "foundation/extensions.h"

namespace topsy {

void UniversalServerNegotiator::Request(ServerRequestPtr request) {
    if (!request) return;
    request->Reset();
    // When Run answers false, the request has finished by itself, as a JsonRequest does from its
    // cache. No routine starts then, and CompletionSuccessfull is not called.
    if (request->Run()) StartRoutine(Await(std::move(request)));
}

Routine UniversalServerNegotiator::Await(ServerRequestPtr request) {
    WebResponse response;
    if (request->Www) {
        response = co_await *request->Www;
    } else {
        response.error = "no transfer was started";
    }
    request->Www.reset();
    try {
        // A request whose HandleError answers true lets a failed response go on to SetData, which
        // still throws if the body is empty.
        if (!response.Succeeded() && !request->HandleError()) {
            const std::string error =
                response.error.empty() ? "the server answered " + std::to_string(response.status) : response.error;
            throw std::runtime_error("Receive error : " + error);
        }
        request->SetData(response.body);
        request->Completed();
        request->State = ServerRequestState::Completed;
        // This hook runs inside the try, so an exception derived from std::exception that it
        // throws makes the attempt a failed one too.
        CompletionSuccessfull(*request);
    } catch (const std::exception&) {
        // A failed attempt is only counted: the download reports the request once its tries are used up.
        request->State = ServerRequestState::Error;
    }
    if (request->State == ServerRequestState::Error) Retry(std::move(request));
}

void UniversalServerNegotiator::Retry(ServerRequestPtr request) {
    // Tries counts the retries after the first attempt: the default of 4 allows five attempts in
    // all.
    if (request->Tries <= 0) {
        CompletionFailed(*request);
        return;
    }
    --request->Tries;
    // Puts State back to Initial before the wait. If it stayed at Error, Drive would take the
    // request as finally failed and stop the download.
    request->Reset();
    StartRoutine(RetryLater(std::move(request)));
}

Routine UniversalServerNegotiator::RetryLater(ServerRequestPtr request) {
    co_await Seconds(request->RetryWait);
    Request(std::move(request));
}

std::filesystem::path ServerAdvertsBase::PersistentDataPath() {
    return Application::DataFolder();
}

void ServerAdvertsBase::SaveFile(const std::filesystem::path& folder, std::string_view bytes,
                                 std::string_view fileName) {
    const std::filesystem::path file = FileIn(folder, fileName);
    // The separate exception type lets OnPhysicsStep log a warning here, where other exceptions
    // are logged as such.
    if (const std::error_code error = WriteFileAtomically(file, bytes)) {
        throw CacheWriteError("Cant write " + file.string() + ": " + error.message());
    }
}

void ServerAdvertsBase::SaveFileFrom64(const std::filesystem::path& folder, std::string_view text,
                                       std::string_view fileName) {
    const std::optional<std::string> bytes = DecodeBase64(text);
    if (!bytes) throw std::runtime_error("The picture for " + std::string(fileName) + " is no Base64");
    // Decoding serves only as a check; the bytes are then saved as they came, not encoded again.
    if (!Bitmap::DecodePng(*bytes)) throw std::runtime_error("The picture for " + std::string(fileName) + " is no PNG");
    SaveFile(folder, *bytes, fileName);
}

std::shared_ptr<Sprite> ServerAdvertsBase::LoadPersistentImage(const std::filesystem::path& path) {
    std::error_code missing;
    // The error_code overload reports failure without throwing, so an absent file gives null and
    // no log entry.
    if (!std::filesystem::is_regular_file(path, missing)) return nullptr;
    try {
        const std::optional<std::string> bytes = ReadFile(path);
        std::optional<Bitmap> bitmap = bytes ? Bitmap::DecodePng(*bytes) : std::nullopt;
        if (!bitmap) throw std::runtime_error("Cant load image " + path.string());
        return Sprite::FromBitmap(std::move(*bitmap), path.stem().string());
    } catch (...) {
        Log::Exception(std::current_exception());
        return nullptr;
    }
}

std::shared_ptr<Sprite> ServerAdvertsBase::LoadPersistentImage(const std::filesystem::path& folder,
                                                               std::string_view fileName) {
    try {
        return LoadPersistentImage(FileIn(folder, fileName));
    } catch (const std::invalid_argument&) {
        return nullptr;  // a name that no file can have
    }
}

}  // namespace topsy
