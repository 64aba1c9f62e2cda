// The save-file codec: the fixtures written by the .NET serializer read back as their
// .jsonl and are rewritten byte for byte; round trips of edge values; everything the
// serializer can write is accepted; hostile streams are refused whole without a crash.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include "SaveTestSupport.h"
#include "competitions/NrbfReader.h"
#include "competitions/NrbfWriter.h"
#include "competitions/SaveListJson.h"

namespace tl {
namespace {

using test::Nrbf;

// A refusal is recorded as a failure with its reason, and an empty list comes back instead of a
// dereferenced empty optional, so the caller's own checks still run.
SaveList Decoded(const std::string& bytes) {
    std::string why;
    std::optional<SaveList> list = DecodeSaveList(bytes, &why);
    EXPECT_TRUE(list) << why;
    return list.value_or(SaveList{});
}

// Reading and writing are checked apart: the .dat is decoded and compared with the text, then the
// text is parsed and encoded. The second half starts from the .jsonl, not from the decoded list,
// so an error that reader and writer share cannot cancel itself out.
TEST(SaveCodecTest, EveryFixtureReadsAsItsJsonLinesAndIsRewrittenByteForByte) {
    for (const test::SaveFixture& fixture : test::SaveFixtures()) {
        SCOPED_TRACE(fixture.name);
        const std::string bytes = test::ReadBytes(test::SaveFixtureDir() / (fixture.name + ".dat"));
        const std::string lines =
            test::ReadBytes(test::SaveFixtureDir() / (fixture.name + ".jsonl"));
        // Two empty files could otherwise pass for a match of some kind. ASSERT leaves the whole
        // test, so the fixtures after this one are not tried either.
        ASSERT_FALSE(bytes.empty());

        EXPECT_EQ(JsonLines(Decoded(bytes)), lines);

        std::string why;
        const std::optional<SaveList> contents = ParseJsonLines(lines, fixture.kind, &why);
        ASSERT_TRUE(contents) << why;
        EXPECT_EQ(EncodeSaveList(*contents), bytes) << "written from the .jsonl";
    }
}

TEST(SaveCodecTest, FixturesFitTheGameTablesOfTheirKind) {
    const auto group =
        WorldCupTeamsOf(Decoded(test::ReadBytes(test::SaveFixtureDir() / "wc_group16.dat")));
    // These checks must be ASSERTs, since the lines below dereference the optional and index into
    // the vector.
    ASSERT_TRUE(group);
    ASSERT_EQ(group->size(), 16u);
    EXPECT_EQ(group->front().name, "Brazil");
    EXPECT_FALSE(group->front().PlayerName);
    // PlayerName is optional, so this also proves that a value is held: an empty optional never
    // equals "P1".
    EXPECT_EQ((*group)[1].PlayerName, "P1");

    // The record held by two slots reads as two equal, separate records.
    const auto twice = WorldCupTeamsOf(
        Decoded(test::ReadBytes(test::SaveFixtureDir() / "wc_same_object_twice.dat")));
    // Three slots, of which the first two refer to one record in the stream. Each slot gets its
    // own value, so changing one later would not change the other.
    ASSERT_TRUE(twice);
    ASSERT_EQ(twice->size(), 3u);
    EXPECT_EQ((*twice)[0], (*twice)[1]);

    const SaveList league =
        Decoded(test::ReadBytes(test::SaveFixtureDir() / "league10_unicode_sharedref.dat"));
    std::string why;
    // A list of the other kind is turned down as a whole, with a reason, rather than converted or
    // filtered.
    EXPECT_FALSE(WorldCupTeamsOf(league, &why));
    EXPECT_NE(why.find("not a tournamentTeam"), std::string::npos) << why;
    const auto table = LeagueTeamsOf(league);
    ASSERT_TRUE(table);
    // The literal is compared as UTF-8 bytes, so this source file has to stay encoded as UTF-8.
    EXPECT_EQ(table->back().name, "Côte d'Ivoire ☆");
}

// The capacity starts at 4 and doubles until the count fits: 5 gives 8, 17 gives 32, 1000 gives
// 1024. One past 1 << 30, doubling would reach 1 << 31, which an int32 cannot hold, so the
// expected value is 0x7FEFFFFF. INT32_MAX is larger than that, and there the capacity is the count
// itself.
TEST(SaveCodecTest, CapacityFollowsTheListGrowth) {
    struct Case {
        int32_t count, capacity;
    };
    for (const Case c : {Case{0, 0},
                         {1, 4},
                         {4, 4},
                         {5, 8},
                         {9, 16},
                         {16, 16},
                         {17, 32},
                         {1000, 1024},
                         {1 << 30, 1 << 30},
                         {(1 << 30) + 1, 0x7FEFFFFF},
                         {INT32_MAX, INT32_MAX}}) {
        EXPECT_EQ(SaveListCapacity(c.count), c.capacity) << c.count;
    }
}

tournamentTeam Wc(std::optional<std::string> name, std::optional<std::string> player,
                  int32_t n = 0) {
    // The fields take different values from one n, so that members swapped by the codec show up.
    // For n = 1 pointss is 1, matchNumber is -2, win is 84, playing is true and
    // alreadyPlayedWithHost is false; lose and draw keep their defaults.
    tournamentTeam t;
    t.name = std::move(name);
    t.PlayerName = std::move(player);
    t.pointss = n;
    // ~n is defined for the whole int32 range and turns INT32_MIN, which EdgeLists passes, into
    // INT32_MAX. Negating INT32_MIN would overflow.
    t.matchNumber = ~n;
    t.win = n ^ 0x55;
    // Compared with 0 and not with 1, because the remainder of a negative odd n is -1.
    t.playing = n % 2 != 0;
    t.alreadyPlayedWithHost = n % 3 == 0;
    return t;
}

// Lists the tests write and read back, here and through the peer.
std::vector<std::pair<std::string, SaveList>> EdgeLists() {
    std::vector<std::pair<std::string, SaveList>> lists;
    lists.push_back({"empty", SaveList{}});
    // Null and empty strings appear in both members, so a codec that merged the two would fail.
    // The quote, backslash and control characters need escaping in the JSON form, and the emoji
    // and the clef take four UTF-8 bytes each.
    lists.push_back(
        {"unicode, empty and null strings",
         SaveList::Of(std::vector<tournamentTeam>{
             Wc("", std::nullopt), Wc(std::nullopt, ""), Wc("Côte d'Ivoire ☆ 😀 𝄞", "中文"),
             Wc("quote \" back \\ tab \t nl \n", "\x01\x1f"), Wc("", "")})});
    // Wc already sets pointss to INT32_MIN and matchNumber to INT32_MAX; the lines below put the
    // limits and -1 into the other numbers.
    tournamentTeam extremes = Wc("Min", "Max", INT32_MIN);
    extremes.win = INT32_MAX;
    extremes.lose = -1;
    extremes.draw = INT32_MIN;
    lists.push_back({"int32 extremes", SaveList::Of(std::vector<tournamentTeam>{extremes})});
    // The counts lie around the growth steps: 4 and 8 fill their capacity exactly, while 5, 9 and
    // 17 go one past a step and leave 3, 7 and 15 unused slots.
    for (int count : {1, 3, 4, 5, 8, 9, 17, 40}) {
        std::vector<leaguaeTeam> teams;
        for (int i = 0; i < count; ++i) {
            // Names repeat after seven records, so the lists of 8 and more hold equal strings in
            // different records. 9 - i turns negative from i = 10, which the two longest lists
            // reach.
            teams.emplace_back("Team " + std::to_string(i % 7), i * 2, i, i % 2 == 0, i, 9 - i,
                               i % 3, i > 4);
        }
        lists.push_back({std::to_string(count) + " league records", SaveList::Of(teams)});
    }
    SaveList withNulls;
    // count is the number of slots, and entries holds just the filled ones with their index. Here
    // slots 0, 2, 3 and 5 are null, so nulls occur at the start, in the middle and at the end.
    withNulls.count = 6;
    withNulls.entries = {{1, Wc("A", "B", 1)}, {4, Wc("A", std::nullopt, 2)}};
    lists.push_back({"null slots", withNulls});
    // This is the list for which KindOf gives nullopt.
    SaveList mixed;
    mixed.count = 2;
    mixed.entries = {{0, Wc("Wc", "x")}, {1, leaguaeTeam("League", 1, 2, true, 3, 4, 5, false)}};
    lists.push_back({"both record kinds", mixed});
    return lists;
}

// The one kind of record `list` holds, or nullopt when it holds both.
std::optional<SaveKind> KindOf(const SaveList& list) {
    size_t wc = 0;
    for (const SaveList::Entry& e : list.entries)
        wc += std::holds_alternative<tournamentTeam>(e.record);
    // A list without entries gives 0 == 0 here and so counts as WorldCup. The order of the two
    // tests decides that.
    if (wc == list.entries.size()) return SaveKind::WorldCup;
    if (wc == 0) return SaveKind::League;
    return std::nullopt;
}

TEST(SaveCodecTest, EdgeValuesRoundTrip) {
    for (const auto& [what, list] : EdgeLists()) {
        SCOPED_TRACE(what);
        const std::string bytes = EncodeSaveList(list);
        // The comparison is with the source list, whose count includes null slots, so a null lost
        // at the end would be noticed.
        EXPECT_EQ(Decoded(bytes), list);
        // The JSON lines form round-trips too (the tool's show and write).
        if (const auto kind = KindOf(list)) {
            // ParseJsonLines takes one kind for the whole text, so the mixed list is tested in its
            // binary form alone.
            std::string why;
            const auto again = ParseJsonLines(JsonLines(list), *kind, &why);
            ASSERT_TRUE(again) << why;
            EXPECT_EQ(*again, list);
        }
    }
}

TEST(SaveCodecTest, JsonLinesOfTheWrongShapeAreRefused) {
    const std::string good =
        R"({"kind":"league","name":"A","pointss":1,"matchNumber":2,"win":3,"lose":4,"draw":5,"playing":true,"alreadyPlayedWithHost":false})";
    // Makes a bad line by a single edit of the good one, so that the expected reason has one
    // cause. The first match of `from` is replaced, and `from` must occur: otherwise find gives
    // npos and replace throws std::out_of_range.
    const auto with = [&good](std::string_view from, std::string_view to) {
        std::string line = good;
        line.replace(line.find(from), from.size(), to);
        return line;
    };
    struct Case {
        std::string line;
        const char* reason;
    };
    // The two large numbers are one past either end of int32. In the last case \xC3 opens a
    // two-byte UTF-8 sequence that \x28 does not continue, so the text fails as JSON before any
    // member is looked at.
    for (const Case& c : std::vector<Case>{
             {"not json", "not a JSON object"},
             {"[1,2]", "not a JSON object"},
             {with("\"league\"", "\"wc\""), "kind \"wc\" in a league list"},
             {with(",\"draw\":5", ""), "no draw"},
             {with("\"win\":3", "\"win\":2147483648"), "win is not an int32"},
             {with("\"win\":3", "\"win\":-2147483649"), "win is not an int32"},
             {with("\"win\":3", "\"win\":3.5"), "win is not an int32"},
             {with("\"playing\":true", "\"playing\":1"), "playing is not true or false"},
             {with("\"name\":\"A\"", "\"name\":7"), "name is not a string or null"},
             {with("}", ",\"extra\":1}"), "unknown members"},
             {with("\"A\"", "\"\xC3\x28\""), "not a JSON object"},
         }) {
        std::string why;
        EXPECT_FALSE(ParseJsonLines("\n" + c.line + "\n", SaveKind::League, &why)) << c.line;
        // rfind with position 0 can match at the start alone, so this is a test for a prefix.
        EXPECT_EQ(why.rfind("line 2: ", 0), 0u) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(SaveCodecTest, HostileStreamsAreRefusedWhole) {
    for (const test::HostileStream& stream : test::HostileStreams()) {
        SCOPED_TRACE(stream.what);
        std::string why;
        EXPECT_FALSE(DecodeSaveList(stream.bytes, &why));
        // The reason is matched as a part of the message, which leaves room for details around it.
        // It also shows that the stream was refused for the intended fault and not for an earlier
        // one.
        EXPECT_NE(why.find(stream.reason), std::string::npos) << why;
    }
}

// Whatever the reader accepts, the writer writes again and the reader reads the same.
void ExpectStableIfAccepted(const std::string& bytes) {
    const std::optional<SaveList> list = DecodeSaveList(bytes);
    // Refusal is a good result for a damaged stream. What is tested is that decoding returns, and
    // that an accepted list survives being written and read.
    if (!list) return;
    if (list->count > (1 << 16)) return;  // a vast run of nulls: nothing to rewrite cheaply
    const std::optional<SaveList> again = DecodeSaveList(EncodeSaveList(*list));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *list);
}

TEST(SaveCodecTest, TruncationsAndBitFlipsOfEveryFixtureNeverCrash) {
    // The seed is fixed and the C++ standard defines the sequence of mt19937, so a failing
    // mutation comes back on the next run. The generator runs on from fixture to fixture: adding
    // or reordering fixtures changes the mutations of those that follow.
    std::mt19937 random(20240611);
    for (const test::SaveFixture& fixture : test::SaveFixtures()) {
        SCOPED_TRACE(fixture.name);
        const std::string bytes = test::ReadBytes(test::SaveFixtureDir() / (fixture.name + ".dat"));
        // Covers the proper prefixes, from the empty one to the one lacking the last byte. None
        // may be accepted, because the stream then stops before its end.
        for (size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_FALSE(DecodeSaveList(bytes.substr(0, length))) << "cut to " << length;
        }
        // A flipped bit may leave a valid stream, for example with another letter in a name or
        // another score, so refusal cannot be demanded here.
        for (size_t i = 0; i < bytes.size(); ++i) {
            for (int bit = 0; bit < 8; ++bit) {
                std::string flipped = bytes;
                flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
                ExpectStableIfAccepted(flipped);
            }
        }
        // Several changes at once: random bytes, int32 fields patched with extremes,
        // bytes dropped or doubled.
        for (int round = 0; round < 3000; ++round) {
            std::string mutated = bytes;
            const int changes = 1 + static_cast<int>(random() % 4);
            // An erase can leave the string empty, and random() % 0 would then be undefined; hence
            // the second condition.
            for (int c = 0; c < changes && !mutated.empty(); ++c) {
                const size_t at = random() % mutated.size();
                switch (random() % 4) {
                    case 0:
                        mutated[at] = static_cast<char>(random());
                        break;
                    case 1: {
                        static const int32_t extremes[] = {0, -1, 1, INT32_MAX, INT32_MIN, 0x10000};
                        const int32_t v = extremes[random() % 6];
                        // The position is not aligned to a field, so the patch may hit an id, a
                        // length, a count or parts of two fields. Near the end it is cut short and
                        // never makes the string longer.
                        for (size_t k = 0; k < 4 && at + k < mutated.size(); ++k) {
                            // Writes the low byte first, the order the stream uses for int32:
                            // 0x10000 becomes 00 00 01 00. The cast to uint32_t keeps the shift of
                            // negative values well defined, and -1 gives four FF bytes.
                            mutated[at + k] =
                                static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
                        }
                        break;
                    }
                    case 2:
                        // erase stops at the end of the string, so up to 8 bytes go and no bound
                        // has to be checked.
                        mutated.erase(at, 1 + random() % 8);
                        break;
                    default:
                        // substr makes a copy first, so a block of 1 to 8 bytes is placed in front
                        // of itself without reading from the string being changed.
                        mutated.insert(at, mutated.substr(at, 1 + random() % 8));
                        break;
                }
            }
            ExpectStableIfAccepted(mutated);
        }
    }
}

// Streams the .NET serializer (or another conforming writer) can produce that differ from
// what we write.
struct Accepted {
    const char* what;
    std::string bytes;
    // The listing expected after decoding, with one line for each slot inside the list's size,
    // null slots included.
    std::string jsonLines;
};

std::vector<Accepted> AcceptedStreams() {
    // The numbers 1 to 5, true and false are what WcNumbers() writes without arguments, so the
    // streams below that use it must list as this line.
    const std::string brazil =
        R"({"kind":"wc","name":"Brazil","PlayerName":null,"pointss":1,"matchNumber":2,"win":3,"lose":4,"draw":5,"playing":true,"alreadyPlayedWithHost":false})"
        "\n";
    const std::string chile =
        R"({"kind":"wc","name":"Chile","PlayerName":"Brazil","pointss":6,"matchNumber":7,"win":8,"lose":9,"draw":10,"playing":false,"alreadyPlayedWithHost":true})"
        "\n";
    // A typed tournamentTeam class record with its members in another order.
    Nrbf shuffled;
    shuffled.Header().List(1).Array(1).Ref(3).Library(4).U8(5).I32(3).Lps("tournamentTeam").I32(9);
    for (const char* m : {"alreadyPlayedWithHost", "draw", "PlayerName", "win", "name", "lose",
                          "playing", "matchNumber", "pointss"}) {
        shuffled.Lps(m);
    }
    // One type code for each member, in the order of the names above: 0 is a primitive and 1 a
    // string, so the ones fall on PlayerName and name.
    shuffled.U8(0).U8(0).U8(1).U8(0).U8(1).U8(0).U8(0).U8(0).U8(0);
    // The primitive members alone get a second code, 1 for Boolean and 8 for Int32, which makes
    // seven codes for nine members. The library id 4 follows them.
    shuffled.U8(1).U8(8).U8(8).U8(8).U8(1).U8(8).U8(8).I32(4);
    // The values come in the same shuffled order: alreadyPlayedWithHost false, draw 5, PlayerName
    // null, win 3, name "Brazil", lose 4, playing true, matchNumber 2, pointss 1. A reader that
    // went by position instead of by name would mix them up.
    shuffled.U8(0).I32(5).Null().I32(3).String(5, "Brazil").I32(4).U8(1).I32(2).I32(1).End();

    // Untyped class records (the serializer's "types when needed" form): every value is a
    // record, primitives as MemberPrimitiveTyped.
    Nrbf untyped;
    untyped.Header().U8(2).I32(1).Lps("System.Collections.ArrayList").I32(3);
    untyped.Lps("_items").Lps("_size").Lps("_version");
    // In U8(8).U8(8) the first 8 is the record type of a typed primitive and the second the code
    // for Int32. So _size is 1 and _version is 7, while _items refers to the array.
    untyped.Ref(2).U8(8).U8(8).I32(1).U8(8).U8(8).I32(7);
    untyped.Array(1).Ref(3).Library(4).U8(3).I32(3).Lps("tournamentTeam").I32(9);
    for (const char* m : {"name", "PlayerName", "pointss", "matchNumber", "win", "lose", "draw",
                          "playing", "alreadyPlayedWithHost"}) {
        untyped.Lps(m);
    }
    untyped.I32(4).String(5, "Brazil").Null();
    // Pointss to draw, each wrapped in its own typed record. The two Booleans after them have type
    // code 1 and then their value.
    for (int n : {1, 2, 3, 4, 5}) untyped.U8(8).U8(8).I32(n);
    untyped.U8(8).U8(1).U8(1).U8(8).U8(1).U8(0).End();

    // Array lengths here may be far above the stream's size, so slots have to be counted, not
    // allocated: the two null runs of 1 and INT32_MAX - 1 add up to INT32_MAX exactly. "Ghost"
    // lies past the list's size and must be read but not listed. Ref(40) comes before its string,
    // so references can be resolved only after later records are read. The length 6 fits in one
    // byte but is padded to five, and ids may be negative.
    return {
        {"our own two-record stream", test::TwoTeamStream(), brazil + chile},
        {"single nulls for the unused slots (Mono)",
         Nrbf()
             .Header()
             .List(1)
             .Array(4)
             .Ref(3)
             .Null()
             .Null()
             .Null()
             .Library(5)
             .WcClass(3, 5)
             .String(6, "Brazil")
             .Null()
             .WcNumbers()
             .End(),
         brazil},
        {"a cleared list keeps a capacity far above the bytes left",
         Nrbf().Header().List(0).Array(1 << 30).Nulls(1 << 30).End(), ""},
        {"an array length of INT32_MAX in two null runs",
         Nrbf().Header().List(0).Array(INT32_MAX).Nulls(1).Nulls(INT32_MAX - 1).End(), ""},
        {"size below the capacity, and a record past the size",
         Nrbf()
             .Header()
             .List(1)
             .Array(8)
             .Ref(3)
             .Ref(4)
             .Nulls(6)
             .Library(5)
             .WcClass(3, 5)
             .String(6, "Brazil")
             .Null()
             .WcNumbers()
             .ClassWithId(4, 3)
             .String(7, "Ghost")
             .Null()
             .WcNumbers()
             .End(),
         brazil},
        {"null slots inside the list",
         Nrbf()
             .Header()
             .List(3)
             .Array(4)
             .Null()
             .Ref(3)
             .Nulls(2)
             .Library(5)
             .WcClass(3, 5)
             .String(6, "Brazil")
             .Null()
             .WcNumbers()
             .End(),
         "{\"kind\":\"null\"}\n" + brazil + "{\"kind\":\"null\"}\n"},
        {"one record in two slots, the string referred to from a later record",
         Nrbf()
             .Header()
             .List(3)
             .Array(4)
             .Ref(3)
             .Ref(4)
             .Ref(3)
             .Null()
             .Library(5)
             .WcClass(3, 5)
             .String(6, "Brazil")
             .Null()
             .WcNumbers()
             .ClassWithId(4, 3)
             .String(7, "Chile")
             .Ref(6)
             .WcNumbers({6, 7, 8, 9, 10}, false, true)
             .End(),
         brazil + chile + brazil},
        {"records written in place in the array, library first",
         Nrbf()
             .Header()
             .Library(9)
             .List(1)
             .Array(1)
             .WcClass(3, 9)
             .String(6, "Brazil")
             .Null()
             .WcNumbers()
             .End(),
         brazil},
        {"the item array written in place",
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
             .Array(1)
             .Null()
             .I32(0)
             .I32(0)
             .End(),
         ""},
        {"a string referred to before it is written (top-level record later)",
         Nrbf()
             .Header()
             .List(1)
             .Array(1)
             .Ref(3)
             .Library(5)
             .WcClass(3, 5)
             .Ref(40)
             .Null()
             .WcNumbers()
             .String(40, "Brazil")
             .End(),
         brazil},
        {"five-byte and padded length prefixes",
         Nrbf()
             .Header()
             .List(1)
             .Array(1)
             .Ref(3)
             .Library(5)
             .WcClass(3, 5)
             .U8(6)
             .I32(6)
             .Lps("Brazil", 5)
             .Null()
             .WcNumbers()
             .End(),
         brazil},
        {"members in another order", shuffled, brazil},
        {"untyped class records with typed primitives", untyped, brazil},
        {"4-byte UTF-8 and an empty string",
         Nrbf()
             .Header()
             .List(1)
             .Array(1)
             .Ref(3)
             .Library(5)
             .WcClass(3, 5)
             .String(6, "\xF0\x9F\x98\x80")
             .String(7, "")
             .WcNumbers()
             .End(),
         R"({"kind":"wc","name":"😀","PlayerName":"","pointss":1,"matchNumber":2,"win":3,"lose":4,"draw":5,"playing":true,"alreadyPlayedWithHost":false})"
         "\n"},
        {"negative ids",
         Nrbf()
             .Header(-1)
             .List(1, -2, -1)
             .Array(1, -2)
             .Ref(-3)
             .Library(-5)
             .WcClass(-3, -5)
             .String(-6, "Brazil")
             .Null()
             .WcNumbers()
             .End(),
         brazil},
    };
}

TEST(SaveCodecTest, AcceptsWhatTheSerializerCanWrite) {
    for (const Accepted& stream : AcceptedStreams()) {
        SCOPED_TRACE(stream.what);
        std::string why;
        const std::optional<SaveList> list = DecodeSaveList(stream.bytes, &why);
        ASSERT_TRUE(list) << why;
        // JsonLines writes a line for a null slot too, so its text grows with the count and not
        // with the size of the stream.
        if (list->count < 100) {
            EXPECT_EQ(JsonLines(*list), stream.jsonLines);
        }
    }
}

}  // namespace
}  // namespace tl
