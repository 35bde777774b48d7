#include <cstdio>
#include <string>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Engine.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Third_party/SDL_file.h>
#include <Orvane/Version.h>

namespace {

// Where the game of `folder` keeps its settings and saves, without making that folder: the
// one its init file names, else the default one; empty when neither XDG_DATA_HOME nor HOME
// is set. Faults of the game data are left for the game's start to report: the default
// folder is named then.
std::string planned_pref_path(const std::string& folder) {
    const auto [organisation, game] = Orvane::System::File_IO::planned_user_folder(folder);
    Orvane::Third_party::SDL_file::name_user_folder(organisation, game);
    return Orvane::Third_party::SDL_file::planned_pref_path();
}

void print_usage(const char* program, const std::string& folder) {
    std::printf("usage: %s [--locale <locale>]\n"
                "\n"
                "Runs the game whose package files lie in %s\n"
                "(%s.data and the five others beside it).\n"
                "\n"
                "  -l, --locale <locale>  play in this language (for example fr_FR) when the\n"
                "                         game offers it and its settings name none it offers;\n"
                "                         the language of a start is kept in the settings and\n"
                "                         wins over this option from then on\n"
                "  --help                 show this text and end\n"
                "  --version              show the engine's version and end\n"
                "\n",
                program, folder.c_str(), Orvane::Packaged_asset_manager::packages[0]);
    const std::string pref = planned_pref_path(folder);
    if (pref.empty()) {
        std::printf("Settings and saves are not kept: neither XDG_DATA_HOME nor HOME is set\n");
    } else if (const std::string problem = Orvane::Third_party::SDL_file::planned_pref_problem();
               !problem.empty()) {
        // as the game itself would find at its start: it warns and keeps nothing
        std::printf("Settings and saves are not kept: %s cannot be made (%s)\n", pref.c_str(),
                    problem.c_str());
    } else {
        std::printf("Settings and saves are kept in %s\n", pref.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = Orvane::Third_party::SDL_file::base_path() + "data/";
    // Answered before any window opens, so that they work without a display, without game
    // data and without a per-user folder (which --help names but does not make).
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--locale" || arg == "-l") {
            ++i;
        } else if (arg == "--help") {
            print_usage(argv[0], folder);
            return 0;
        } else if (arg == "--version") {
            std::printf("orvane %s\n", Orvane::Version::str(false).c_str());
            return 0;
        }
    }
    bool ok = false;
    {
        Orvane::Engine engine(argc, argv);
        ok = engine.run(folder);
    }
    // said as every stop about a package is: at the package's file
    if (!ok)
        std::fprintf(stderr,
                     "%s%s.data: the package is missing or unreadable: there is no game to run\n",
                     folder.c_str(), Orvane::Packaged_asset_manager::packages[0]);
    return ok ? 0 : 1;
}
