/*
 * Gives the save-file tests two things: a shell command that starts the reference peer, and a
 * table of malformed streams with the reason the reader must give for refusing each. The command
 * is put together only once the program and Mono have been found; otherwise the caller gets a
 * reason it can skip with. The streams come from the Nrbf byte builder, mostly from a few
 * well-formed beginnings, so that a reader gets as far as the intended fault. The builder checks
 * nothing it is given, which lets the same calls write good and bad streams.
 */
#include "SaveTestSupport.h"

#include <cstdlib>
#include <memory>

#include "support/RunProcess.h"
#include "support/TestRuntime.h"

namespace tl::test {

// The result is the front part of a shell command: the caller appends the peer's arguments, such
// as " read 'file'", and hands the whole to a shell, since it begins with variable assignments.
// `whyNot` must point to a string; it is written only when nullopt is returned.
std::optional<std::string> NrbfPeerCommand(std::string* whyNot) {
    namespace fs = std::filesystem;
    const char* configured = std::getenv("TOUCHLINE_NRBF_PEER");
    // The shared tools sit beside the project's checkout: beside this one, or beside the
    // folder a clone of it was made in.
    const fs::path relative = fs::path("shared") / "tools" / "nrbf-peer" / "nrbf-peer";
    // Kept when the search below finds nothing, so that the reason still names a definite place.
    fs::path peer = fs::path(TOUCHLINE_SOURCE_DIR) / ".." / relative;
    std::error_code ec;
    // An empty variable counts as unset. A path given here is taken as it stands: if nothing is
    // there the search is not tried instead, and the reason names the configured path.
    if (configured && *configured) {
        peer = configured;
    } else {
        // Climbs from the checkout to the root and takes the nearest match. For a checkout at
        // /w/a/b it tries /w/a/b/shared, /w/a/shared, /w/shared and then /shared.
        for (fs::path dir = fs::absolute(TOUCHLINE_SOURCE_DIR, ec); !dir.empty();
             dir = dir.parent_path()) {
            if (fs::exists(dir / relative, ec)) {
                peer = dir / relative;
                break;
            }
            // The parent of the root is the root itself, so an absolute path never becomes empty
            // and the loop would not end without this test.
            if (dir == dir.parent_path()) break;
        }
    }
    // The error_code form does not throw on a file system error, so a path that cannot be examined
    // is reported like a missing one.
    if (!fs::exists(peer, ec)) {
        *whyNot = "no reference peer at " + peer.string() + " (set TOUCHLINE_NRBF_PEER)";
        return std::nullopt;
    }
    // Both the runtime and the compiler must be found: the && makes the exit code non-zero when
    // either is missing.
    if (RunShell("command -v mono && command -v mcs").exitCode != 0) {
        *whyNot = "the reference peer needs Mono (mono-mcs, mono-runtime: scripts/deps.sh)";
        return std::nullopt;
    }
    // Its compiled form goes into a cache of this process: tests run in parallel, and two
    // compilers writing one cached program would race. A UTF-8 locale, or Mono prints "?"
    // for every character outside ASCII.
    static const std::unique_ptr<TempDir> cache = std::make_unique<TempDir>();
    // The cache directory is made by the first call that gets this far and shared by later ones.
    // The absolute path keeps the command independent of the directory it is run from, and the
    // quotes keep paths with spaces in one piece.
    return "LC_ALL=C.UTF-8 XDG_CACHE_HOME='" + cache->path().string() + "' '" +
           fs::absolute(peer).string() + "'";
}

namespace {

// The start of TwoTeamStream up to the first record's strings.
Nrbf TwoTeamHead() {
    // Whatever is appended next is read as the value of `name` in record 3. Ids 1, 2, 3 and 5 are
    // taken and slot two still waits for a record 4, so new strings start at 6.
    return Nrbf().Header().List(2).Array(4).Ref(3).Ref(4).Nulls(2).Library(5).WcClass(3, 5);
}

// A tournamentTeam class record whose member names are `members`, all typed Int32.
Nrbf OddClass(std::string_view className, std::initializer_list<const char*> members) {
    Nrbf s;
    // U8(5) opens a full class record, here with id 3, the one the list's single slot refers to.
    s.Header().List(1).Array(1).Ref(3).Library(5).U8(5).I32(3).Lps(className);
    s.I32(static_cast<int32_t>(members.size()));
    for (const char* m : members) s.Lps(m);
    // The type bytes of all members come first and their extra type information after them, hence
    // two loops instead of pairs. Two members give 0 0 (primitive) and then 8 8 (Int32). A class
    // with the right member names is therefore still refused, at its string member.
    for (size_t i = 0; i < members.size(); ++i) s.U8(0);
    for (size_t i = 0; i < members.size(); ++i) s.U8(8);
    s.I32(5);
    for (size_t i = 0; i < members.size(); ++i) s.I32(0);
    return s.End();
}

// Only the name's bytes can be at fault here, as the rest is well formed. The length is written as
// a single byte, so `rawName` must stay under 128 bytes.
std::string WithName(std::string_view rawName) {
    return Nrbf()
        .Header()
        .List(1)
        .Array(1)
        .Ref(3)
        .Library(5)
        .WcClass(3, 5)
        .U8(6)
        .I32(6)
        .U8(static_cast<int>(rawName.size()))
        .Raw(rawName)
        .Null()
        .WcNumbers()
        .End();
}

}  // namespace

// What comes before the intended fault is well formed, as an earlier fault would be reported in
// its place. What should follow it may be missing, because the reader stops there: the stream
// whose library takes the list's id ends without any member values.
std::vector<HostileStream> HostileStreams() {
    // Three entries are cut from this valid stream: one loses its last byte, one gains a byte, and
    // one is padded to 1,048,577 bytes, one over 1 MiB. The padding also lies after the end
    // marker, so the size must be checked first for the expected reason to appear.
    const std::string good = TwoTeamStream();
    // Some worked numbers: byte 0x2A is reported as 42. The string length of 100 meets only 30
    // bytes: 6 of the name, 1 null, 22 of numbers and the end marker. Lengths carry 7 bits a byte,
    // so the fifth byte has room for 3 more bits of a 31-bit length, at most 7, and 0x10 is too
    // large.
    return {
        {"an empty file", "", "ends inside the header"},
        {"no stream header", Nrbf().List(0).Array(0).End(), "no stream header"},
        {"format version 2.0", Nrbf().U8(0).I32(1).I32(-1).I32(2).I32(0).List(0).Array(0).End(),
         "format version 2.0"},
        {"an unknown record type", Nrbf().Header().U8(0x2A).End(), "unexpected record type 42"},
        {"a record type our lists never hold", Nrbf().Header().U8(7).I32(2).End(),
         "unexpected record type 7"},
        {"a second header", Nrbf().Header().Header().End(), "unexpected record type 0"},
        {"id 0", Nrbf().Header().List(0, 2, 0).Array(0).End(), "id 0"},
        {"a duplicate id",
         Nrbf()
             .Header()
             .List(2)
             .Array(4)
             .Ref(3)
             .Ref(3)
             .Nulls(2)
             .Library(5)
             .WcClass(3, 5)
             .String(6, "Brazil")
             .Null()
             .WcNumbers()
             .ClassWithId(3, 3)
             .String(7, "Chile")
             .Null()
             .WcNumbers()
             .End(),
         "duplicate id 3"},
        {"a string id equal to a record id",
         TwoTeamHead().String(3, "Brazil").Null().WcNumbers().End(), "duplicate id 3"},
        {"a library id equal to the list's",
         Nrbf().Header().List(1).Array(1).Ref(3).Library(1).WcClass(3, 1).End(), "duplicate id 1"},
        {"an unresolved reference", Nrbf().Header().List(1).Array(1).Ref(99).End(),
         "reference to id 99"},
        {"a slot referring to a string",
         Nrbf().Header().List(1).Array(1).Ref(3).String(3, "Brazil").End(), "id 3 is not a record"},
        {"a string member referring to a record",
         TwoTeamHead().Ref(3).Null().WcNumbers().ClassWithId(4, 3).Null().Null().WcNumbers().End(),
         "id 3 is not a string"},
        {"the item array referring to a record", Nrbf().Header().List(0, 1).Array(0, 2).End(),
         "id 1 is not an array"},
        {"a root that is not a list", Nrbf().Header(2).List(0).Array(0).End(),
         "root id 2 is not a list"},
        {"an unknown class", OddClass("Cheat", {"a"}), "unexpected class 'Cheat'"},
        {"a member missing",
         OddClass("tournamentTeam", {"name", "PlayerName", "pointss", "matchNumber", "win", "lose",
                                     "draw", "playing"}),
         "with 8 members"},
        {"an unknown member",
         OddClass("leaguaeTeam",
                  {"name", "pointss", "matchNumber", "win", "lose", "draw", "playing", "cheat"}),
         "has no member 'cheat'"},
        {"a member twice",
         OddClass("leaguaeTeam",
                  {"name", "pointss", "matchNumber", "win", "lose", "draw", "playing", "playing"}),
         "member 'playing' twice"},
        {"a string member typed as a primitive",
         OddClass("leaguaeTeam", {"name", "pointss", "matchNumber", "win", "lose", "draw",
                                  "playing", "alreadyPlayedWithHost"}),
         "member 'name' of leaguaeTeam has binary type 0"},
        {"an int member typed Int64",
         Nrbf()
             .Header()
             .List(1)
             .Array(1)
             .Ref(3)
             .Library(5)
             .U8(5)
             .I32(3)
             .Lps("leaguaeTeam")
             .I32(8)
             .Lps("name")
             .Lps("pointss")
             .Lps("matchNumber")
             .Lps("win")
             .Lps("lose")
             .Lps("draw")
             .Lps("playing")
             .Lps("alreadyPlayedWithHost")
             .U8(1)
             .U8(0)
             .U8(0)
             .U8(0)
             .U8(0)
             .U8(0)
             .U8(0)
             .U8(0)
             .U8(9)
             .End(),
         "member 'pointss' of leaguaeTeam has primitive type 9"},
        {"a short class record without an earlier full one",
         Nrbf().Header().List(1).Array(1).Ref(3).ClassWithId(3, 77).End(),
         "no earlier class record"},
        {"a library named before it is written",
         Nrbf().Header().List(1).Array(1).Ref(3).WcClass(3, 5).End(), "no earlier library record"},
        {"invalid UTF-8", WithName("\xC3\x28"), "not valid UTF-8"},
        {"an overlong UTF-8 form", WithName("\xC0\x80"), "not valid UTF-8"},
        {"a UTF-8 surrogate", WithName("\xED\xA0\x80"), "not valid UTF-8"},
        {"a 5-byte UTF-8 form", WithName("\xF8\x88\x80\x80\x80"), "not valid UTF-8"},
        {"UTF-8 above U+10FFFF", WithName("\xF4\x90\x80\x80"), "not valid UTF-8"},
        {"a UTF-8 character cut short", WithName("ab\xE2\x98"), "not valid UTF-8"},
        {"a string length past the end",
         Nrbf()
             .Header()
             .List(1)
             .Array(1)
             .Ref(3)
             .Library(5)
             .WcClass(3, 5)
             .U8(6)
             .I32(6)
             .U8(100)
             .Raw("Brazil")
             .Null()
             .WcNumbers()
             .End(),
         "runs past the end"},
        {"a fifth length byte over 7",
         Nrbf()
             .Header()
             .List(1)
             .Array(1)
             .Ref(3)
             .Library(5)
             .WcClass(3, 5)
             .U8(6)
             .I32(6)
             .Raw("\x80\x80\x80\x80\x10")
             .End(),
         "bad length bytes"},
        {"no end marker", good.substr(0, good.size() - 1), "ends inside the end marker"},
        {"bytes after the end marker", good + std::string(1, '\0'), "1 bytes after the end marker"},
        {"a null run past the array", Nrbf().Header().List(0).Array(4).Nulls(5).End(),
         "a run of 5 nulls with 4 slots left"},
        {"a null run of 0", Nrbf().Header().List(0).Array(4).U8(13).U8(0).End(), "a run of 0"},
        {"a negative null run", Nrbf().Header().List(0).Array(4).U8(14).I32(-3).End(),
         "a run of -3"},
        {"a negative array length", Nrbf().Header().List(0).Array(-1).End(), "array length -1"},
        {"a size above the capacity", Nrbf().Header().List(5).Array(4).Nulls(4).End(),
         "list size 5 with 4 slots"},
        {"a negative size", Nrbf().Header().List(-1).Array(0).End(), "list size -1"},
        {"a boolean byte of 2",
         TwoTeamHead().String(6, "Brazil").Null().I32(1).I32(2).I32(3).I32(4).I32(5).U8(2).End(),
         "boolean byte 2"},
        {"a string in a list slot", Nrbf().Header().List(1).Array(1).String(3, "Brazil").End(),
         "the item array holds record type 6"},
        {"a list inside the list", Nrbf().Header().List(1).Array(1).List(0, 2, 3).End(),
         "a list inside the list"},
        {"a slot referring to the list itself", Nrbf().Header().List(1).Array(1).Ref(1).End(),
         "a list inside the list"},
        {"a null item array",
         Nrbf()
             .Header()
             .U8(4)
             .I32(1)
             .Lps("System.Collections.ArrayList")
             .I32(3)
             .Lps("_items")
             .Lps("_size")
             .Lps("_version")
             .U8(5)
             .U8(0)
             .U8(0)
             .U8(8)
             .U8(8)
             .Null()
             .I32(0)
             .I32(0)
             .End(),
         "the list has no item array"},
        {"the end marker inside a record", TwoTeamHead().End(),
         "member 'name' holds record type 11"},
        {"a null run in a member", TwoTeamHead().U8(13).U8(2).End(),
         "member 'name' holds record type 13"},
        {"larger than 1 MiB", good + std::string((1 << 20) + 1 - good.size(), '\0'),
         "larger than 1 MiB"},
    };
}

}  // namespace tl::test
