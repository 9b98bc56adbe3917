/*
 * Holds the steps of a request that do not depend on the JSON type. Failures are thrown, and
 * UniversalServerNegotiator::Await turns them into a failed attempt.
 */
#include "foundation/downloads/server_request.h"

#include <stdexcept>

namespace topsy {

void ServerRequest::SetData(std::string data) {
    if (data.empty()) throw std::runtime_error("Empty data received");
    Data = std::move(data);
}

void ServerRequest::Reset() {
    // Tries is left alone, because Reset runs before every attempt and restoring it would make the
    // retries endless.
    Www.reset();
    Data.clear();
    State = ServerRequestState::Initial;
}

bool PngRequest::Run() {
    Www = Web::Get(m_Url, Limits);
    return true;
}

void PngRequest::Completed() {
    std::optional<Bitmap> bitmap = Bitmap::DecodePng(Data);
    if (!bitmap) throw std::runtime_error("Cant load image " + m_Url);
    m_Texture = Sprite::FromBitmap(std::move(*bitmap), m_Name);
}

void PngRequest::Reset() {
    ServerRequest::Reset();
    m_Texture.reset();
}

std::string JsonCacheKey(std::string_view recordName, std::string_view version) {
    return "Json_" + std::string(recordName) + "_" + std::string(version);
}

}  // namespace topsy
