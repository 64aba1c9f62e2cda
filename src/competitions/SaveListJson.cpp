/*
 * Converts a SaveList to text with one JSON object a line, and back. Writing is done by hand,
 * which fixes the member order and the escaping, while reading goes through nlohmann::json and
 * then checks every member strictly. The reader builds one record a line, and the first bad line
 * throws a BadLine that ends the whole parse. Null slots exist only as lines in the text; in the
 * list they are gaps between entries, so both directions keep a running slot number.
 */
#include "competitions/SaveListJson.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tl {
namespace {

// A missing string becomes a bare null and an empty one becomes "", so the two stay distinct when
// read back.
void Quoted(std::ostream& out, const std::optional<std::string>& text) {
    if (!text) {
        out << "null";
        return;
    }
    out << '"';
    for (const char c : *text) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out << escaped;
        } else {
            out << c;
        }
    }
    out << '"';
}

const char* Bool(bool value) {
    return value ? "true" : "false";
}

void Line(std::ostream& out, const TeamRecord& record) {
    if (const auto* t = std::get_if<tournamentTeam>(&record)) {
        out << "{\"kind\":\"wc\",\"name\":";
        Quoted(out, t->name);
        out << ",\"PlayerName\":";
        Quoted(out, t->PlayerName);
        out << ",\"pointss\":" << t->pointss << ",\"matchNumber\":" << t->matchNumber
            << ",\"win\":" << t->win << ",\"lose\":" << t->lose << ",\"draw\":" << t->draw
            << ",\"playing\":" << Bool(t->playing)
            << ",\"alreadyPlayedWithHost\":" << Bool(t->alreadyPlayedWithHost) << "}\n";
        return;
    }
    const auto& l = std::get<leaguaeTeam>(record);
    out << "{\"kind\":\"league\",\"name\":";
    Quoted(out, l.name);
    out << ",\"pointss\":" << l.pointss << ",\"matchNumber\":" << l.matchNumber
        << ",\"win\":" << l.win << ",\"lose\":" << l.lose << ",\"draw\":" << l.draw
        << ",\"playing\":" << Bool(l.playing)
        << ",\"alreadyPlayedWithHost\":" << Bool(l.alreadyPlayedWithHost) << "}\n";
}

// Thrown by the checks below and caught in ParseJsonLines, which puts the line number in front; it
// never leaves this file.
struct BadLine {
    std::string why;
};

// Reads the members of one line, each exactly once.
class Fields {
public:
    explicit Fields(const nlohmann::json& object) : object_(object) {}

    std::optional<std::string> Text(const char* key) {
        const nlohmann::json& value = Take(key);
        if (value.is_null()) return std::nullopt;
        if (!value.is_string()) throw BadLine{std::string(key) + " is not a string or null"};
        return value.get<std::string>();
    }
    int32_t Int(const char* key) {
        const nlohmann::json& value = Take(key);
        // nlohmann stores non-negative integers as unsigned and also reports them as integers, so
        // this test comes first. 3000000000 fails the limit here, -5 takes the signed branch, and
        // 1.0 is a float and is refused.
        if (value.is_number_unsigned()) {
            const auto n = value.get<uint64_t>();
            if (n <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                return static_cast<int32_t>(n);
            }
        } else if (value.is_number_integer()) {
            const auto n = value.get<int64_t>();
            if (n >= std::numeric_limits<int32_t>::min() &&
                n <= std::numeric_limits<int32_t>::max()) {
                return static_cast<int32_t>(n);
            }
        }
        throw BadLine{std::string(key) + " is not an int32"};
    }
    bool Flag(const char* key) {
        const nlohmann::json& value = Take(key);
        if (!value.is_boolean()) throw BadLine{std::string(key) + " is not true or false"};
        return value.get<bool>();
    }
    // Call it after the last member is read. {"kind":"null","x":1} has size 2 but only "kind"
    // counted, so it is refused. The count holds only if no key is taken twice.
    void Done() const {
        if (taken_ != object_.size()) throw BadLine{"unknown members"};
    }

private:
    const nlohmann::json& Take(const char* key) {
        const auto found = object_.find(key);
        if (found == object_.end()) throw BadLine{std::string("no ") + key};
        ++taken_;
        return *found;
    }

    // Held by reference, so the parsed object must outlive this reader.
    const nlohmann::json& object_;
    size_t taken_ = 1;  // "kind"
};

}  // namespace

// Fills each gap up to an entry's slot with null lines, then the tail up to count: count 4 with
// one entry in slot 2 gives null, null, record, null. Entries must be in ascending slot order.
void WriteJsonLines(const SaveList& list, std::ostream& out) {
    int64_t slot = 0;
    const auto nulls = [&](int64_t until) {
        for (; slot < until; ++slot) out << "{\"kind\":\"null\"}\n";
    };
    for (const SaveList::Entry& entry : list.entries) {
        nulls(entry.slot);
        Line(out, entry.record);
        ++slot;
    }
    nulls(list.count);
}

std::string JsonLines(const SaveList& list) {
    std::ostringstream out;
    WriteJsonLines(list, out);
    return out.str();
}

std::optional<SaveList> ParseJsonLines(std::string_view text, SaveKind kind, std::string* error) {
    SaveList list;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break needs its own case: npos + 1 wraps to 0, nothing would
        // be removed and the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        try {
            // With exceptions off, malformed JSON comes back as a discarded value and is reported
            // like any other bad line.
            const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
            if (object.is_discarded() || !object.is_object()) throw BadLine{"not a JSON object"};
            const auto kindField = object.find("kind");
            if (kindField == object.end() || !kindField->is_string()) throw BadLine{"no kind"};
            const std::string lineKind = kindField->get<std::string>();
            Fields fields(object);
            if (lineKind == "null") {
                fields.Done();
            } else if (lineKind == "wc" && kind == SaveKind::WorldCup) {
                tournamentTeam team;
                team.name = fields.Text("name");
                team.PlayerName = fields.Text("PlayerName");
                team.pointss = fields.Int("pointss");
                team.matchNumber = fields.Int("matchNumber");
                team.win = fields.Int("win");
                team.lose = fields.Int("lose");
                team.draw = fields.Int("draw");
                team.playing = fields.Flag("playing");
                team.alreadyPlayedWithHost = fields.Flag("alreadyPlayedWithHost");
                fields.Done();
                // The count before this line is the record's slot. A null line only raises the
                // count, which leaves the gap.
                list.entries.push_back({list.count, team});
            } else if (lineKind == "league" && kind == SaveKind::League) {
                leaguaeTeam team;
                team.name = fields.Text("name");
                team.pointss = fields.Int("pointss");
                team.matchNumber = fields.Int("matchNumber");
                team.win = fields.Int("win");
                team.lose = fields.Int("lose");
                team.draw = fields.Int("draw");
                team.playing = fields.Flag("playing");
                team.alreadyPlayedWithHost = fields.Flag("alreadyPlayedWithHost");
                fields.Done();
                list.entries.push_back({list.count, team});
            } else {
                throw BadLine{"kind \"" + lineKind + "\" in a " +
                              (kind == SaveKind::WorldCup ? "wc" : "league") + " list"};
            }
            // Tested before the increment, so the count cannot overflow.
            if (list.count == std::numeric_limits<int32_t>::max()) throw BadLine{"too many lines"};
            ++list.count;
        } catch (const BadLine& bad) {
            // Blank lines are counted too, so the number matches the line in the text. Records
            // already read are dropped.
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + bad.why;
            return std::nullopt;
        }
    }
    return list;
}

}  // namespace tl
