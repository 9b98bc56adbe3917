/*
 * Runs HTTP transfers through curl's multi interface, one step a frame, inside a coroutine. Get
 * and PostForm set up a Transfer on the heap during the call and hand it to Run, whose coroutine
 * then owns it. Run lets curl work, waits for the next frame, and at the end turns curl's result
 * into a WebResponse. Curl holds raw pointers into the Transfer, so its owning pointer may move
 * but the object may not.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <memory>
#include <mutex>

#include "engine/tasks/wait.h"

namespace topsy {
namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

/// One transfer and what it has received so far. It stays at one address while curl writes into it.
struct Transfer {
    std::unique_ptr<CURL, EasyDeleter> easy{curl_easy_init()};
    std::unique_ptr<CURLM, MultiDeleter> multi{curl_multi_init()};
    std::string body;
    std::string form;
    std::size_t limit = 0;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // Detaches the easy handle before the members clean up both. This also runs when the coroutine
    // is destroyed halfway, which is how an unfinished transfer ends.
    ~Transfer() {
        if (multi && easy) curl_multi_remove_handle(multi.get(), easy.get());
    }
};

// Curl may call this many times for one answer, so the limit is held against the running total.
// With a limit of 1000 and 900 bytes held, a chunk of 200 is refused whole and the body stays at
// 900, while a chunk of 100 still fits.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.limit) {
        transfer.overLimit = true;
        return 0;  // which makes curl stop with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

void StartCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::unique_ptr<Transfer> Prepare(const std::string& address, const WebLimits& limits) {
    // Must come before the Transfer is made, as its members already call curl_easy_init.
    StartCurl();
    auto transfer = std::make_unique<Transfer>();
    CURL* easy = transfer->easy.get();
    transfer->limit = limits.bytes;
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.seconds * 1000));
    // Stops early when the server announces too large a size; Receive catches the answers that
    // announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.bytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    return transfer;
}

Task<WebResponse> Run(std::unique_ptr<Transfer> transfer, std::string address) {
    WebResponse response;
    if (!transfer->easy || !transfer->multi) {
        response.error = "the web library could not be started";
        co_return response;
    }
    curl_multi_add_handle(transfer->multi.get(), transfer->easy.get());
    CURLcode result = CURLE_OK;
    for (bool done = false; !done;) {
        int running = 0;
        curl_multi_perform(transfer->multi.get(), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(transfer->multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE) {
                // Copied at once, as the message does not outlast further calls on the handles.
                result = message->data.result;
                done = true;
            }
        }
        if (!done) co_await NextFrame();
    }
    if (transfer->overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = fmt::format("the answer from {} is over {} bytes", address, transfer->limit);
    } else if (result != CURLE_OK) {
        const char* detail = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result);
        response.error = fmt::format("no answer from {}: {}", address, detail);
    } else {
        // Any status counts as an answer, so a 404 keeps its body and leaves the error empty.
        curl_easy_getinfo(transfer->easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer->body);
    }
    co_return response;
}

}  // namespace

namespace Web {

Task<WebResponse> Get(std::string address, WebLimits limits) {
    auto transfer = Prepare(address, limits);
    return Run(std::move(transfer), std::move(address));
}

Task<WebResponse> PostForm(std::string address, std::vector<std::pair<std::string, std::string>> fields,
                           WebLimits limits) {
    auto transfer = Prepare(address, limits);
    CURL* easy = transfer->easy.get();
    for (const auto& [name, value] : fields) {
        // Escaping keeps a separator inside a field from splitting it: the value a&b is sent as
        // a%26b.
        char* escapedName = curl_easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
        char* escapedValue = curl_easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
        if (!transfer->form.empty()) transfer->form += '&';
        transfer->form += fmt::format("{}={}", escapedName ? escapedName : "", escapedValue ? escapedValue : "");
        curl_free(escapedName);
        curl_free(escapedValue);
    }
    // Curl keeps this pointer without copying the text, so the form lives in the Transfer and must
    // not change from here on. The option also makes the request a POST.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->form.c_str());
    return Run(std::move(transfer), std::move(address));
}

}  // namespace Web

}  // namespace topsy
