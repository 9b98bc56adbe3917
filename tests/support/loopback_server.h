#pragma once

#include <fmt/core.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace topsy {

/// An HTTP server on the loopback address, on a port of its own choosing, that runs on a thread of its own until it
/// ends. Set up its routes before Listen.
class LoopbackServer {
public:
    LoopbackServer() = default;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() { Stop(); }

    /// Takes a port, so that At can be asked before Listen.
    void Bind() {
        if (port_ == 0) port_ = server.bind_to_any_port("127.0.0.1");
    }
    void Listen() {
        Bind();
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server.stop();
        thread_.join();
    }

    std::string At(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

    httplib::Server server;

private:
    std::thread thread_;
    int port_ = 0;
};

}  // namespace topsy
