/*
 * Offers a subcommand for each kind of template change, one that draws a template and one that
 * lists files, then runs the one that was given. The declare function binds shared strings to the
 * arguments and keeps the subcommand pointers; run then asks those pointers which subcommand was
 * parsed. Both go to RunProgram, and declare has to be called before run, which dereferences the
 * view pointer straight away.
 */
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "app/app_setup.h"
#include "author/commands.h"
#include "engine/host/command_line.h"
#include "engine/storage/files.h"

int main(int argc, char** argv) {
    using namespace topsy;
    struct Change {
        const char* name;
        Authoring command;
        const char* description;
    };
    // The order matters: declare adds one subcommand to changes for each row, in this order, and
    // run uses the same index for both lists.
    static constexpr Change kChanges[] = {
        {"quad", Authoring::Quad, "Builds the mesh between a CreateCube's four corners, making them if need be"},
        {"polygon", Authoring::Polygon, "Builds the mesh of a PolygonBuilding's corners"},
        {"round", Authoring::Round, "Rounds a PolygonBuilding's corners and draws the contour"},
        {"contour", Authoring::Contour, "Fills the line of a LineRendererContours"},
        {"double", Authoring::Double, "Doubles the corners of a TransformPolygonRounderEx along a smooth curve"},
        {"uv-round", Authoring::UvRound, "Rounds the uvs of a PolygonBuilding's four-cornered mesh"},
        {"preview", Authoring::Preview, "Writes the mesh that a procedural mesh component builds"},
    };

    // Several subcommands write to the same strings, which works because exactly one subcommand is
    // accepted. The strings live in main, as the parser fills them after declare has returned.
    std::string templateName;
    std::string path;
    std::string out;
    std::vector<CLI::App*> changes;
    CLI::App* view = nullptr;
    CLI::App* listing = nullptr;
    std::string root;
    std::string pattern = "*";
    std::string into = "content";
    std::string savePath;
    std::string fileName = "Listing.json";

    const auto declare = [&](CLI::App& app) {
        app.require_subcommand(1);
        // Lets an option that a subcommand does not know go up to the program's own options.
        // Subcommands take this setting over when they are added, so it has to be set before them.
        app.fallthrough();
        for (const Change& change : kChanges) {
            CLI::App* command = app.add_subcommand(change.name, change.description);
            command->add_option("TEMPLATE", templateName, "The template's name, such as cafe/Floor")->required();
            command->add_option("--at", path, "The path of the object below the template's top");
            command->add_option("-o,--out", out, "The file to write, by default the standard output");
            changes.push_back(command);
        }
        view = app.add_subcommand("view", "Draws a template as the scene view shows it, outlines and points marked");
        view->add_option("TEMPLATE", templateName, "The template's name")->required();
        view->add_option("PNG", out, "The file to write")->required();
        listing = app.add_subcommand("resources", "Lists the files below a folder, by name, with their folders");
        listing->add_option("ROOT", root, "The folder to list")->required()->check(CLI::ExistingDirectory);
        listing->add_option("--pattern", pattern, "The names to take, with * and ?");
        listing->add_option("--into", into, "The resource folder that the listing goes in");
        listing->add_option("--save-path", savePath, "Its folder within that");
        listing->add_option("--file-name", fileName, "Its file name");
    };

    const auto run = [&](Options options) {
        if (view->parsed()) {
            const Bitmap picture = DrawAuthoringView(TopsyTower(), std::move(options), templateName);
            // A set error code means that the write failed, and it is thrown on together with the
            // path.
            if (const std::error_code error = WriteFileAtomically(out, picture.EncodePng())) {
                throw std::system_error(error, "cannot write " + out);
            }
            return;
        }
        if (listing->parsed()) {
            const std::size_t count = WriteResourcesListing(root, pattern, into, savePath, fileName);
            std::cout << count << " files listed\n";
            return;
        }
        // With "round" given, the third entry is the parsed one, so i is 2 and kChanges[2] gives
        // Authoring::Round. Moving the options inside the loop is fine because the first match
        // returns.
        for (std::size_t i = 0; i < changes.size(); ++i) {
            if (!changes[i]->parsed()) continue;
            const std::string text = Author(TopsyTower(), std::move(options), kChanges[i].command, templateName, path);
            if (out.empty()) {
                std::cout << text;
            } else if (const std::error_code error = WriteFileAtomically(out, text)) {
                throw std::system_error(error, "cannot write " + out);
            }
            return;
        }
    };
    return RunProgram(argc, argv, "Builds meshes, outlines and listings for the scene makers", run, declare);
}
