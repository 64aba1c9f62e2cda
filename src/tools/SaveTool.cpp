// touchline-save: the competition save files for people and tests, with the game's own
// codec.
//   touchline-save show FILE              the records as JSON lines; exit 0, or one line
//                                         naming the fault and exit 1
//   touchline-save write wc|league FILE   JSON lines on standard input into FILE, written as
//                                         the game writes it; exit 2 on bad usage or lines,
//                                         1 when the file cannot be written
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "competitions/NrbfReader.h"
#include "competitions/NrbfWriter.h"
#include "competitions/SaveListJson.h"
#include "platform/DataDir.h"

namespace {

int Usage() {
    std::cerr << "usage: touchline-save show FILE | touchline-save write wc|league FILE "
                 "< records.jsonl\n";
    return 2;
}

int Show(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > tl::kMaxSaveFileBytes) {
        std::cerr << file.string() << ": larger than 1 MiB\n";
        return 1;
    }
    const std::optional<std::string> bytes = tl::ReadWholeFile(file, tl::kMaxSaveFileBytes);
    if (!bytes) {
        std::cerr << file.string() << ": cannot be read\n";
        return 1;
    }
    std::string why;
    const std::optional<tl::SaveList> list = tl::DecodeSaveList(*bytes, &why);
    if (!list) {
        std::cerr << file.string() << ": " << why << "\n";
        return 1;
    }
    tl::WriteJsonLines(*list, std::cout);
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int Write(std::string_view kindName, const std::filesystem::path& file) {
    tl::SaveKind kind;
    if (kindName == "wc") {
        kind = tl::SaveKind::WorldCup;
    } else if (kindName == "league") {
        kind = tl::SaveKind::League;
    } else {
        return Usage();
    }
    const std::string input{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    std::string why;
    const std::optional<tl::SaveList> list = tl::ParseJsonLines(input, kind, &why);
    if (!list) {
        std::cerr << "touchline-save: " << why << "\n";
        return 2;
    }
    const std::string bytes = tl::EncodeSaveList(*list);
    if (const auto check = tl::DecodeSaveList(bytes, &why); !check || !(*check == *list)) {
        std::cerr << "touchline-save: the list does not fit a save file ("
                  << (check ? "it reads back differently" : why) << ")\n";
        return 2;
    }
    std::string error;
    if (!tl::WriteFileAtomic(file, bytes, &error)) {
        std::cerr << "touchline-save: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "show") return Show(argv[2]);
    if (argc == 4 && std::string_view(argv[1]) == "write") return Write(argv[2], argv[3]);
    return Usage();
}
