// The save files against the reference peer (the .NET serializer as shipped with Mono):
// it reads every file we write, we read every file it writes, and for its own lists our
// writer gives its bytes exactly. Also the touchline-save tool, which the peer's listing
// format is shared with.
#include <gtest/gtest.h>

#include <algorithm>

#include "SaveTestSupport.h"
#include "competitions/NrbfReader.h"
#include "competitions/NrbfWriter.h"
#include "competitions/SaveListJson.h"
#include "support/RunProcess.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

// Single quotes keep spaces and shell characters in the path literal. The path itself must not
// contain a single quote, which would end the quoting.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Standard output only: the peer's compiler may speak on standard error.
test::ProcessResult StdoutOf(const std::string& command) {
    // The redirection is inside the braces, so another one placed after the group would not bring
    // the command's standard error back into the output.
    return test::RunShell("{ " + command + " 2>/dev/null; }");
}

class SavePeerTest : public ::testing::Test {
protected:
    // GTEST_SKIP and a failed ASSERT both return from SetUp and keep the test body from running,
    // so the tests can rely on peer_ and dir_ being usable.
    void SetUp() override {
        std::string whyNot;
        const auto peer = test::NrbfPeerCommand(&whyNot);
        if (!peer) GTEST_SKIP() << whyNot;
        peer_ = *peer;
        // With an empty directory path the files of the tests would land in the working directory.
        ASSERT_FALSE(dir_.path().empty());
    }

    // The start of a shell command, to which the tests add a verb such as read or write-wc and its
    // arguments. It is left unquoted because it may consist of several words.
    std::string peer_;
    test::TempDir dir_;
};

// Needs n >= 0: a negative n would overflow in INT32_MAX - n and INT32_MIN + n. For n = 7
// matchNumber is -7, win is 2147483640, lose is -2147483641, playing is true and
// alreadyPlayedWithHost is false.
tournamentTeam Wc(std::optional<std::string> name, std::optional<std::string> player, int32_t n) {
    tournamentTeam t;
    t.name = std::move(name);
    t.PlayerName = std::move(player);
    t.pointss = n;
    t.matchNumber = -n;
    t.win = INT32_MAX - n;
    t.lose = INT32_MIN + n;
    t.playing = n % 2 != 0;
    t.alreadyPlayedWithHost = n % 3 == 0;
    return t;
}

// The peer's listing is compared with the list that was encoded, and our reader takes no part, so
// an error in it can neither cause nor hide a failure here.
TEST_F(SavePeerTest, ThePeerReadsEveryFileWeWrite) {
    std::vector<std::pair<std::string, SaveList>> lists;
    for (const test::SaveFixture& fixture : test::SaveFixtures()) {
        const auto contents = ParseJsonLines(
            test::ReadBytes(test::SaveFixtureDir() / (fixture.name + ".jsonl")), fixture.kind);
        ASSERT_TRUE(contents);
        lists.push_back({fixture.name, *contents});
    }
    // "same" stands twice within one record and again in the next, which covers equal strings both
    // inside a record and across records. n = 0 puts INT32_MAX and INT32_MIN themselves into win
    // and lose.
    lists.push_back({"unicode, empty and null strings, int32 extremes",
                     SaveList::Of(std::vector<tournamentTeam>{
                         Wc("", std::nullopt, 0), Wc(std::nullopt, "", 1),
                         Wc("Côte d'Ivoire ☆ 😀 𝄞 中文", "quote \" back \\ tab \t", 2),
                         Wc("same", "same", 3), Wc("same", "\x01", 4)})});
    // 4 fills its capacity, 5 and 17 go one past a growth step, and 300 leaves 212 of 512 slots
    // null.
    for (int count : {1, 4, 5, 17, 300}) {
        std::vector<leaguaeTeam> teams;
        for (int i = 0; i < count; ++i) {
            teams.emplace_back("T" + std::to_string(i % 9), i, -i, i % 2 == 0, i, i, i, true);
        }
        lists.push_back({std::to_string(count) + " league records", SaveList::Of(teams)});
    }
    for (const auto& [what, list] : lists) {
        SCOPED_TRACE(what);
        const auto file = dir_.path() / "ours.dat";
        // The same file is overwritten for each list, so it has to be read by the peer before the
        // next turn.
        test::WriteBytes(file, EncodeSaveList(list));
        const test::ProcessResult read = StdoutOf(peer_ + " read " + Quoted(file));
        ASSERT_EQ(read.exitCode, 0) << read.output;
        EXPECT_EQ(read.output, JsonLines(list));
    }
}

TEST_F(SavePeerTest, WeReadWhatThePeerWritesAndWriteItsBytes) {
    // Its own lists: our writer gives the same bytes but for the library name. (Its World
    // Cup records repeat after 240; we write equal records once, so stop before that. Its
    // league records never repeat: long lists give the longer null runs.)
    const auto file = dir_.path() / "peer.dat";
    struct Case {
        const char* kind;
        int count;
    };
    // By the capacity rule of SaveListCapacity, 257 records leave 255 of 512 slots null, the
    // longest run a one-byte count can hold, and 768 leave 256 of 1024, the first that needs a
    // wider count. The small counts cover no spare slot (4, 16) as well as a single one (3).
    for (const Case c : {Case{"wc", 0},
                         {"wc", 1},
                         {"wc", 3},
                         {"wc", 4},
                         {"wc", 5},
                         {"wc", 16},
                         {"wc", 17},
                         {"wc", 240},
                         {"league", 1},
                         {"league", 9},
                         {"league", 257},
                         {"league", 768}}) {
        const char* kind = c.kind;
        const int count = c.count;
        {
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(count));
            const test::ProcessResult wrote = StdoutOf(peer_ + " write-" + kind + " " +
                                                       Quoted(file) + " " + std::to_string(count));
            ASSERT_EQ(wrote.exitCode, 0) << wrote.output;
            const std::string bytes = test::ReadBytes(file);
            std::string why;
            const std::optional<SaveList> list = DecodeSaveList(bytes, &why);
            ASSERT_TRUE(list) << why;
            EXPECT_EQ(list->count, count);
            // The listing comes from the peer reading its own file, so our JSON lines are measured
            // against an independent reader.
            const test::ProcessResult listing = StdoutOf(peer_ + " read " + Quoted(file));
            EXPECT_EQ(JsonLines(*list), listing.output);

            std::string ours = EncodeSaveList(*list);
            const std::string peerLibrary = "NrbfPeer, Version=0.0.0.0";
            // An empty list has no records and so names no library; there is nothing to replace.
            if (count > 0) {
                const size_t at = ours.find("GameData, Version=0.0.0.0");
                ASSERT_NE(at, std::string::npos);
                // Both library names are 25 characters long, so the length prefix in front stays
                // right and no later byte moves.
                ours.replace(at, peerLibrary.size(), peerLibrary);
            }
            // Compared with == inside EXPECT_TRUE, so a mismatch prints this message and not two
            // binary streams.
            EXPECT_TRUE(ours == bytes) << "our bytes differ from the serializer's";
        }
    }
    // Lists of our edge values, written by the peer from their JSON lines.
    const std::string lines = JsonLines(SaveList::Of(
        std::vector<tournamentTeam>{Wc("Côte d'Ivoire ☆ 😀", "", 7), Wc("", "Zürich", 8)}));
    // The lines reach the peer through a file on its standard input, which keeps quotes and
    // non-ASCII names out of the shell command.
    test::WriteBytes(dir_.path() / "lines.jsonl", lines);
    const test::ProcessResult wrote = StdoutOf(peer_ + " write-json " + Quoted(file) + " wc < " +
                                               Quoted(dir_.path() / "lines.jsonl"));
    ASSERT_EQ(wrote.exitCode, 0) << wrote.output;
    const std::optional<SaveList> list = DecodeSaveList(test::ReadBytes(file));
    ASSERT_TRUE(list);
    EXPECT_EQ(JsonLines(*list), lines);
}

TEST_F(SavePeerTest, TheToolShowsThePeersFilesAsThePeerListsThem) {
    const auto file = dir_.path() / "peer.dat";
    ASSERT_EQ(StdoutOf(peer_ + " write-wc " + Quoted(file) + " 21").exitCode, 0);
    // The conversion to std::string is needed because two C strings cannot be joined with +.
    const test::ProcessResult shown =
        StdoutOf(std::string(TOUCHLINE_SAVE_TOOL) + " show " + Quoted(file));
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.output, StdoutOf(peer_ + " read " + Quoted(file)).output);

    // And what the tool writes from that listing, the peer lists the same.
    const auto lines = dir_.path() / "shown.jsonl";
    // Closes the circle: the tool's listing becomes the tool's input, and the peer must then list
    // the new file with exactly the same text.
    test::WriteBytes(lines, shown.output);
    const auto written = dir_.path() / "tool.dat";
    ASSERT_EQ(test::RunShell(std::string(TOUCHLINE_SAVE_TOOL) + " write wc " + Quoted(written) +
                             " < " + Quoted(lines))
                  .exitCode,
              0);
    EXPECT_EQ(StdoutOf(peer_ + " read " + Quoted(written)).output, shown.output);
}

}  // namespace

// The tool on its own: it needs no peer.
TEST(SaveToolTest, ShowsWritesAndNamesTheFault) {
    const std::string tool = TOUCHLINE_SAVE_TOOL;
    test::TempDir dir;
    for (const test::SaveFixture& fixture : test::SaveFixtures()) {
        SCOPED_TRACE(fixture.name);
        const auto dat = test::SaveFixtureDir() / (fixture.name + ".dat");
        const auto jsonl = test::SaveFixtureDir() / (fixture.name + ".jsonl");
        // The output has to equal the .jsonl exactly, so an added heading or message would fail
        // the test.
        const test::ProcessResult shown = test::RunShell(tool + " show " + Quoted(dat));
        EXPECT_EQ(shown.exitCode, 0);
        EXPECT_EQ(shown.output, test::ReadBytes(jsonl));

        const auto out = dir.path() / "out.dat";
        const char* kind = fixture.kind == SaveKind::WorldCup ? "wc" : "league";
        const test::ProcessResult wrote =
            test::RunShell(tool + " write " + kind + " " + Quoted(out) + " < " + Quoted(jsonl));
        EXPECT_EQ(wrote.exitCode, 0) << wrote.output;
        // Both directions of the tool are held to the fixture, which needs no peer because the
        // fixture already holds the serializer's bytes.
        EXPECT_TRUE(test::ReadBytes(out) == test::ReadBytes(dat)) << "byte for byte";
    }

    const auto bad = dir.path() / "bad.dat";
    std::string cut = test::ReadBytes(test::SaveFixtureDir() / "wc_group16.dat");
    // Half of a good file is a truncated stream, which the decoder must refuse.
    cut.resize(cut.size() / 2);
    test::WriteBytes(bad, cut);
    const test::ProcessResult refused = test::RunShell(tool + " show " + Quoted(bad));
    // Exit code 1 stands for a save file that cannot be shown, whether damaged or missing; the
    // usage cases below expect 2.
    EXPECT_EQ(refused.exitCode, 1);
    // One newline means a one-line message, and the next check wants it to begin with the file's
    // path and the byte position.
    EXPECT_EQ(std::count(refused.output.begin(), refused.output.end(), '\n'), 1) << refused.output;
    EXPECT_EQ(refused.output.rfind(bad.string() + ": at byte ", 0), 0u) << refused.output;
    EXPECT_EQ(test::RunShell(tool + " show " + Quoted(dir.path() / "missing.dat")).exitCode, 1);

    struct Usage {
        std::string arguments;
        std::string input;
    };
    // In order: no command, show without a file, an unknown kind, a league line for a World Cup
    // list, and text that is not JSON. Unusable input lines give the same exit code as wrong
    // arguments.
    for (const Usage& u :
         std::vector<Usage>{{"", ""},
                            {"show", ""},
                            {"write cup " + Quoted(dir.path() / "x.dat"), ""},
                            {"write wc " + Quoted(dir.path() / "x.dat"), "{\"kind\":\"league\"}"},
                            {"write league " + Quoted(dir.path() / "x.dat"), "{oops"}}) {
        // The input file is written even when empty, so the tool meets the end of its input at
        // once instead of waiting on the standard input of the test run.
        test::WriteBytes(dir.path() / "in.jsonl", u.input);
        EXPECT_EQ(test::RunShell(tool + " " + u.arguments + " < " + Quoted(dir.path() / "in.jsonl"))
                      .exitCode,
                  2)
            << u.arguments;
    }
    // The three write cases name the same x.dat, so one check after the loop shows that a refused
    // write leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.dat"));
}

}  // namespace tl
