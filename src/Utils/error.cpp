#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <Orvane/Utils/error.h>

namespace Orvane {

namespace {

std::atomic<Fatal_handler> g_handler{nullptr};

// The context standing on this thread: the logic's step runs on the main thread, while a check
// failing on the audio thread has nothing to do with it.
thread_local Fatal_context* t_fatal_context = nullptr;

// The source file named from the project root. The build maps the root's absolute path away;
// a compiler cache may instead name the file relative to the build folder ("../src/...").
const char* project_relative(const char* file) {
    while (std::strncmp(file, "../", 3) == 0 || std::strncmp(file, "./", 2) == 0)
        file += file[1] == '/' ? 2 : 3;
    return file;
}

} // namespace

Fatal_handler set_fatal_handler(Fatal_handler handler) {
    return g_handler.exchange(handler);
}

void exit_on_fatal(const char* file, int line, const std::string& message) {
    if (line > 0)
        std::fprintf(stderr, "%s:%d: %s\n", file, line, message.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", file, message.c_str());
    std::fflush(nullptr);
    // _Exit, not exit: static destructors would free the streams and packages that SDL's audio
    // thread may still be reading.
    std::_Exit(1);
}

void warning(const std::string& message) {
    std::fprintf(stderr, "Warning: %s\n", message.c_str());
    std::fflush(stderr);
}

Fatal_context::Fatal_context() : m_outer(t_fatal_context) { t_fatal_context = this; }

Fatal_context::~Fatal_context() { t_fatal_context = m_outer; }

void Engine_work_context::describe(std::string& file, int& line, std::string& message) const {
    (void)take_game_place(file, line, message);
}

bool take_game_place(std::string& file, int& line, std::string& message) {
    const std::size_t end = message.find(": ");
    if (message.rfind("data/", 0) != 0 || end == std::string::npos)
        return false;
    std::string place = message.substr(0, end);
    const std::size_t colon = place.rfind(':');
    const bool numbered = colon != std::string::npos && colon + 1 < place.size() &&
                          place.find_first_not_of("0123456789", colon + 1) == std::string::npos;
    if (!numbered && colon != std::string::npos)
        return false;
    int at = 0;
    if (numbered) {
        at = std::atoi(place.c_str() + colon + 1);
        place.resize(colon);
    }
    if (place.find(' ') != std::string::npos)
        return false;
    file = place;
    line = at;
    message.erase(0, end + 2);
    return true;
}

void fail_in_game_file(const std::string& file, int line, const std::string& message) {
    if (Fatal_handler handler = g_handler.load())
        handler(file.c_str(), line, message);
    exit_on_fatal(file.c_str(), line, message);
}

void check_impl(const char* file, int line, const std::string& message) {
    std::string place = project_relative(file);
    std::string text = message;
    if (const Fatal_context* context = t_fatal_context) {
        // a check that fails while the context describes itself ends without it
        t_fatal_context = nullptr;
        context->describe(place, line, text);
    } else {
        (void)take_game_place(place, line, text);
    }
    if (Fatal_handler handler = g_handler.load())
        handler(place.c_str(), line, text);
    exit_on_fatal(place.c_str(), line, text);
}

} // namespace Orvane
