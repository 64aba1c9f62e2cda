// NrbfWriter: see the header. Ids are handed out in the order the .NET writer uses: the
// list 1, its array 2, the records as the array refers to them, then the library and the
// strings as they are written (a repeated string spends an id on its reference as well;
// a repeated record does not).
#include "competitions/NrbfWriter.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "competitions/NrbfFormat.h"

namespace tl {
namespace {

using namespace nrbf;

// Serialises a SaveList as a stream header, the list record, its item array, each distinct team
// record and an end marker, all appended to one growing buffer. The item array holds only
// references and null runs, and writing it is what gives the records their ids and their order. It
// must therefore come before the records themselves. Records and strings are matched by content,
// so equal ones share an id and are written in full once.
class Out {
public:
    void U8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void I32(int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        // Low byte first: 298 is written as 2A 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) U8(static_cast<uint8_t>(bits >> shift));
    }
    // Length in 7-bit groups, low group first, then the UTF-8 bytes.
    void Lps(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            // The cast keeps the low eight bits, with the top one set to say that more follow. A
            // length of 300 gives AC, then 300 >> 7 = 2 gives 02.
            U8(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<uint8_t>(length));
        bytes_.append(text);
    }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// The null run for `count` consecutive empty slots, as the .NET writer groups them.
void NullRun(Out& out, int64_t count) {
    while (count > 0) {
        if (count == 1) {
            out.U8(kObjectNull);
            return;
        }
        if (count < 256) {
            out.U8(kObjectNullMultiple256);
            out.U8(static_cast<uint8_t>(count));
            return;
        }
        const int32_t run = count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
        out.U8(kObjectNullMultiple);
        out.I32(run);
        count -= run;
    }
}

// A key that is equal exactly when two records are equal.
std::string RecordKey(const TeamRecord& record) {
    std::string key;
    const auto text = [&key](const std::optional<std::string>& s) {
        // The sign keeps a null apart from an empty string. The length in front keeps neighbouring
        // texts apart: "ab", "c" gives +2:ab+1:c, while "a", "bc" gives +1:a+2:bc.
        key += s ? '+' : '-';
        if (s) key += std::to_string(s->size()) + ':' + *s;
    };
    // The closing comma keeps 1, 12 from reading the same as 11, 2.
    const auto number = [&key](int64_t n) { key += std::to_string(n) + ','; };
    if (const auto* wc = std::get_if<tournamentTeam>(&record)) {
        key += 'W';
        text(wc->name);
        text(wc->PlayerName);
        for (int64_t n : {wc->pointss, wc->matchNumber, wc->win, wc->lose, wc->draw,
                          int32_t{wc->playing}, int32_t{wc->alreadyPlayedWithHost}}) {
            number(n);
        }
    } else {
        const auto& league = std::get<leaguaeTeam>(record);
        key += 'L';
        text(league.name);
        for (int64_t n : {league.pointss, league.matchNumber, league.win, league.lose, league.draw,
                          int32_t{league.playing}, int32_t{league.alreadyPlayedWithHost}}) {
            number(n);
        }
    }
    return key;
}

class Writer {
public:
    // Meant for one call per Writer, since ids and the written-already marks persist in the
    // members. The list must stay alive and unchanged throughout, because order_ points into its
    // entries.
    std::string Write(const SaveList& list) {
        Header();
        ListRecord(list.count);
        ItemArray(list);
        for (const TeamRecord* record : order_) Record(*record);
        out_.U8(kMessageEnd);
        return out_.Take();
    }

private:
    void Header() {
        out_.U8(kSerializedStreamHeader);
        out_.I32(kListId);  // root
        out_.I32(-1);       // header id
        out_.I32(1);        // major version
        out_.I32(0);        // minor version
    }

    void ListRecord(int32_t count) {
        out_.U8(kSystemClassWithMembersAndTypes);
        out_.I32(kListId);
        ClassInfo(kArrayListSchema);
        // A system class record has no library id, so the member values follow the type
        // information directly.
        out_.U8(kReference);
        out_.I32(kItemsId);
        out_.I32(count);  // _size
        out_.I32(count);  // _version: one change per element appended
    }

    void ClassInfo(const Schema& schema) {
        out_.Lps(schema.className);
        out_.I32(static_cast<int32_t>(schema.fields.size()));
        for (const SchemaField& field : schema.fields) out_.Lps(field.name);
        // Names, binary types and primitive types form three separate runs, hence three loops over
        // the same fields.
        for (const SchemaField& field : schema.fields) out_.U8(BinaryTypeOf(field.type));
        for (const SchemaField& field : schema.fields) {
            if (field.type == FieldType::Int32) out_.U8(kPrimitiveInt32);
            if (field.type == FieldType::Bool) out_.U8(kPrimitiveBoolean);
        }
    }

    void ItemArray(const SaveList& list) {
        const int32_t capacity = SaveListCapacity(list.count);
        out_.U8(kArraySingleObject);
        out_.I32(kItemsId);
        out_.I32(capacity);
        int64_t next = 0;  // the first slot not written yet
        for (const SaveList::Entry& entry : list.entries) {
            // Relies on entries in ascending slot order. With count 5 the capacity is 8; entries
            // in slots 0 and 3 give a reference, a run of 2, a reference and a final run of 4,
            // which adds up to 8.
            NullRun(out_, entry.slot - next);
            out_.U8(kReference);
            out_.I32(RecordId(entry.record));
            next = int64_t{entry.slot} + 1;
        }
        NullRun(out_, capacity - next);
    }

    int32_t RecordId(const TeamRecord& record) {
        // try_emplace stores nextId_ only for a new key, so the counter and order_ move on only
        // then.
        auto [it, added] = recordIds_.try_emplace(RecordKey(record), nextId_);
        if (added) {
            ++nextId_;
            order_.push_back(&record);
        }
        return it->second;
    }

    void Record(const TeamRecord& record) {
        const bool worldCup = std::holds_alternative<tournamentTeam>(record);
        const int32_t id = recordIds_.at(RecordKey(record));
        // A reference, so that setting it below is remembered for the next record of the same
        // class.
        int32_t& classId = worldCup ? worldCupClassId_ : leagueClassId_;
        if (classId == 0) {
            // The library goes out once, just before the first class record that names it. All
            // record ids are taken by then: two records hold 3 and 4, the library gets 5 and the
            // first string 6.
            if (libraryId_ == 0) {
                libraryId_ = nextId_++;
                out_.U8(kBinaryLibrary);
                out_.I32(libraryId_);
                out_.Lps(kSaveLibraryName);
            }
            classId = id;
            out_.U8(kClassWithMembersAndTypes);
            out_.I32(id);
            ClassInfo(worldCup ? kWorldCupTeamSchema : kLeagueTeamSchema);
            out_.I32(libraryId_);
        } else {
            // Later records of a class name the first one, whose layout applies to them, and go
            // straight to their values.
            out_.U8(kClassWithId);
            out_.I32(id);
            out_.I32(classId);
        }
        // The values must follow the field order of the schema that ClassInfo wrote, since nothing
        // in the stream labels them.
        if (worldCup) {
            const auto& team = std::get<tournamentTeam>(record);
            String(team.name);
            String(team.PlayerName);
            for (int32_t n : {team.pointss, team.matchNumber, team.win, team.lose, team.draw}) {
                out_.I32(n);
            }
            out_.U8(team.playing ? 1 : 0);
            out_.U8(team.alreadyPlayedWithHost ? 1 : 0);
        } else {
            const auto& team = std::get<leaguaeTeam>(record);
            String(team.name);
            for (int32_t n : {team.pointss, team.matchNumber, team.win, team.lose, team.draw}) {
                out_.I32(n);
            }
            out_.U8(team.playing ? 1 : 0);
            out_.U8(team.alreadyPlayedWithHost ? 1 : 0);
        }
    }

    void String(const std::optional<std::string>& text) {
        if (!text) {
            out_.U8(kObjectNull);
            return;
        }
        // If "A" is written with id 6, the next id is 7. A second "A" then becomes a reference to
        // 6 and moves the counter to 8.
        auto [it, added] = stringIds_.try_emplace(*text, nextId_);
        if (!added) {
            out_.U8(kReference);
            out_.I32(it->second);
            ++nextId_;  // the .NET writer spends an id on every repeated string, too
            return;
        }
        out_.U8(kBinaryObjectString);
        out_.I32(nextId_++);
        out_.Lps(*text);
    }

    static constexpr int32_t kListId = 1;
    static constexpr int32_t kItemsId = 2;

    Out out_;
    int32_t nextId_ = kItemsId + 1;
    // Zero means not written yet, here and in the two class ids below; real ids start at 1.
    int32_t libraryId_ = 0;
    int32_t worldCupClassId_ = 0;
    int32_t leagueClassId_ = 0;
    std::unordered_map<std::string, int32_t> recordIds_;
    std::vector<const TeamRecord*> order_;  // distinct records in first-reference order
    std::unordered_map<std::string, int32_t> stringIds_;
};

}  // namespace

int32_t SaveListCapacity(int32_t count) {
    if (count <= 0) return 0;
    // The growth stops at the largest array .NET allows; a list can never be longer.
    constexpr int64_t kMaxArrayLength = 0x7FEFFFFF;
    int64_t capacity = 4;
    // Doubles from 4 until the count fits: 4 stays 4, 5 gives 8 and 17 gives 32. The 64-bit type
    // lets the last doubling exceed int32 before it is capped.
    while (capacity < count && capacity < kMaxArrayLength) {
        capacity = std::min(capacity * 2, kMaxArrayLength);
    }
    // A count above the cap is returned as it is, so the array is never shorter than the list.
    return static_cast<int32_t>(std::max<int64_t>(capacity, count));
}

std::string EncodeSaveList(const SaveList& list) {
    return Writer().Write(list);
}

}  // namespace tl
