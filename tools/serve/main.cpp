/*
 * Loads the content folder into one immutable site, hangs its routes on an HTTP server and then
 * blocks in listen. A folder that cannot be loaded or a port that cannot be bound ends in the
 * catch block, with exit code 1.
 */
#include <fmt/core.h>
#include <httplib.h>
#include <CLI/CLI.hpp>

#include "serve/site.h"

/// Serves a folder of more-apps content on the loopback address, for trying the feature out.
int main(int argc, char** argv) {
    CLI::App app("Serves more-apps content: a version, the dialog's and the icon's records, and their pictures");
    std::string folder = "content/examples/more-apps/server";
    int port = 8765;
    app.add_option("FOLDER", folder, "The folder with version.txt, apps.json, icon.json and the pictures");
    app.add_option("--port", port, "The port on 127.0.0.1");
    CLI11_PARSE(app, argc, argv);
    try {
        const std::string base = fmt::format("http://127.0.0.1:{}", port);
        httplib::Server server;
        topsy::serve::Serve(
            server, std::make_shared<topsy::serve::MoreAppsSite>(topsy::serve::MoreAppsSite::FromFolder(folder)), base);
        fmt::print("Serving {} at {}/moreapps/\n", folder, base);
        // Listening blocks this thread, so without the flush a reader behind a pipe could wait for
        // the address indefinitely.
        std::fflush(stdout);
        if (!server.listen("127.0.0.1", port)) throw std::runtime_error(fmt::format("cannot listen on port {}", port));
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
    return 0;
}
