#pragma once

#include <string>
#include <vector>

#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Third_party/Yaml.h>

namespace Orvane::Test {

/// A data system that notes the requests it serves and the items its readers get, in order;
/// the readers skip the rest of each item on purpose (no key of it is unknown).
class Noting_file_io : public System::File_IO {
  public:
    using File_IO::File_IO;
    std::vector<std::string> log;

    /// A save read by its slot: neither the start-up scan nor a load from the menus reads one
    /// this way, each restoring the save it checked.
    bool read_savefile(const std::string& slot) override {
        log.push_back("read_savefile " + slot);
        return File_IO::read_savefile(slot);
    }
    void read_room(const std::string& id) override {
        log.push_back("read_room " + id + (signal(Key::time_speedup) ? " speedup" : ""));
    }
    void write_savefile() override { log.push_back("write_savefile"); }
    void write_config() override { log.push_back("write_config"); }

    void read_action(const std::string& id, const Third_party::Yaml::Node& node) override {
        log.push_back("actions:" + id);
        node.consume();
    }
    void read_object(const std::string& id, const Third_party::Yaml::Node& node) override {
        log.push_back("objects:" + id);
        node.consume();
    }
    void read_sound(const std::string& id, const Third_party::Yaml::Node& node) override {
        log.push_back("sounds:" + id);
        node.consume();
    }
    void read_character(const std::string& id, const Third_party::Yaml::Node& node) override {
        log.push_back("characters:" + id);
        node.consume();
    }
};

} // namespace Orvane::Test
