// Helpers of the save-file tests: the fixture files (written by the .NET serializer, each
// with a .jsonl of its records), a byte builder for hand-made streams, and the reference
// peer from the shared tools folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "competitions/SaveListJson.h"

namespace tl::test {

inline std::filesystem::path SaveFixtureDir() {
    return std::filesystem::path(TOUCHLINE_SOURCE_DIR) / "tests" / "competitions" / "saves";
}

struct SaveFixture {
    std::string name;  // without extension
    SaveKind kind;
};

inline std::vector<SaveFixture> SaveFixtures() {
    return {{"league10_unicode_sharedref", SaveKind::League},
            {"wc_empty", SaveKind::WorldCup},
            {"wc_group16", SaveKind::WorldCup},
            {"wc_same_object_twice", SaveKind::WorldCup},
            {"wc_semifinal4", SaveKind::WorldCup}};
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Appends MS-NRBF pieces; every method returns *this so a stream reads top to bottom.
class Nrbf {
public:
    Nrbf& U8(int value) {
        bytes_.push_back(static_cast<char>(value));
        return *this;
    }
    Nrbf& I32(int32_t value) {
        for (int k = 0; k < 4; ++k)
            U8(static_cast<int>((static_cast<uint32_t>(value) >> (8 * k)) & 0xFF));
        return *this;
    }
    Nrbf& Raw(std::string_view raw) {
        bytes_.append(raw);
        return *this;
    }
    // Length-prefixed string; `lengthBytes` > the shortest form pads the length with
    // continuation bytes, as a writer may.
    Nrbf& Lps(std::string_view text, int lengthBytes = 0) {
        uint32_t length = static_cast<uint32_t>(text.size());
        for (int k = 0;; ++k) {
            const bool more = length >= 0x80 || k + 1 < lengthBytes;
            U8(static_cast<int>((length & 0x7F) | (more ? 0x80 : 0)));
            length >>= 7;
            if (!more) break;
        }
        return Raw(text);
    }
    Nrbf& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // The list's class record (typed, as the serializer writes it) with _items by reference.
    Nrbf& List(int32_t size, int32_t itemsId = 2, int32_t id = 1) {
        U8(4).I32(id).Lps("System.Collections.ArrayList").I32(3);
        Lps("_items").Lps("_size").Lps("_version").U8(5).U8(0).U8(0).U8(8).U8(8);
        return U8(9).I32(itemsId).I32(size).I32(size);
    }
    Nrbf& Array(int32_t length, int32_t id = 2) { return U8(16).I32(id).I32(length); }
    Nrbf& Ref(int32_t id) { return U8(9).I32(id); }
    Nrbf& Null() { return U8(10); }
    Nrbf& Nulls(int count) { return count < 256 ? U8(13).U8(count) : U8(14).I32(count); }
    Nrbf& Library(int32_t id, std::string_view name = "SomeOtherGame") {
        return U8(12).I32(id).Lps(name);
    }
    Nrbf& String(int32_t id, std::string_view text) { return U8(6).I32(id).Lps(text); }
    // tournamentTeam's full class record, members in declaration order and typed.
    Nrbf& WcClass(int32_t id, int32_t library) {
        U8(5).I32(id).Lps("tournamentTeam").I32(9);
        for (const char* member : {"name", "PlayerName", "pointss", "matchNumber", "win", "lose",
                                   "draw", "playing", "alreadyPlayedWithHost"}) {
            Lps(member);
        }
        U8(1).U8(1).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
        U8(8).U8(8).U8(8).U8(8).U8(8).U8(1).U8(1);
        return I32(library);
    }
    Nrbf& ClassWithId(int32_t id, int32_t metadata) { return U8(1).I32(id).I32(metadata); }
    // The seven primitive members of a tournamentTeam after its two strings.
    Nrbf& WcNumbers(std::initializer_list<int32_t> five = {1, 2, 3, 4, 5}, bool playing = true,
                    bool met = false) {
        for (int32_t n : five) I32(n);
        return U8(playing ? 1 : 0).U8(met ? 1 : 0);
    }
    Nrbf& End() { return U8(11); }

    const std::string& bytes() const { return bytes_; }
    operator std::string() const { return bytes_; }

private:
    std::string bytes_;
};

// A well-formed World Cup file of two records: "Brazil" (PlayerName null) and "Chile"
// (PlayerName refers to Brazil's name), the second by ClassWithId, in a 4-slot array.
inline std::string TwoTeamStream() {
    return Nrbf()
        .Header()
        .List(2)
        .Array(4)
        .Ref(3)
        .Ref(4)
        .Nulls(2)
        .Library(5)
        .WcClass(3, 5)
        .String(6, "Brazil")
        .Null()
        .WcNumbers()
        .ClassWithId(4, 3)
        .String(7, "Chile")
        .Ref(6)
        .WcNumbers({6, 7, 8, 9, 10}, false, true)
        .End();
}

// A malformed stream, and a piece of the reason the reader must give for refusing it.
struct HostileStream {
    const char* what;
    std::string bytes;
    const char* reason;
};
std::vector<HostileStream> HostileStreams();

// The reference peer: $TOUCHLINE_NRBF_PEER, else the shared tools folder beside the
// checkout. nullopt, with the reason, when it cannot run here (no peer, no Mono).
std::optional<std::string> NrbfPeerCommand(std::string* whyNot);

}  // namespace tl::test
