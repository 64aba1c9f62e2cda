// NrbfFormat: the pieces of the MS-NRBF binary serialisation format that the save files use,
// shared by the writer and the reader: record type bytes, type codes, and the three classes
// a save file may hold with their members.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tl::nrbf {

// Record types (the first byte of every record).
enum RecordType : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kReference = 9,  // MemberReference
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
    kMethodCall = 21,
    kMethodReturn = 22,
};

// BinaryType codes of a member.
enum BinaryType : uint8_t {
    kBinaryPrimitive = 0,
    kBinaryString = 1,
    kBinaryObject = 2,
    kBinarySystemClass = 3,
    kBinaryClass = 4,
    kBinaryObjectArray = 5,
    kBinaryStringArray = 6,
    kBinaryPrimitiveArray = 7,
};

// The two primitive types our members use.
inline constexpr uint8_t kPrimitiveBoolean = 1;
inline constexpr uint8_t kPrimitiveInt32 = 8;

enum class FieldType : uint8_t { String, Int32, Bool, ObjectArray };

constexpr uint8_t BinaryTypeOf(FieldType type) {
    switch (type) {
        case FieldType::String:
            return kBinaryString;
        case FieldType::ObjectArray:
            return kBinaryObjectArray;
        case FieldType::Int32:
        case FieldType::Bool:
            break;
    }
    return kBinaryPrimitive;
}

struct SchemaField {
    std::string_view name;
    FieldType type;
};

// A class a save file may hold, with its members in declaration order.
struct Schema {
    std::string_view className;
    std::span<const SchemaField> fields;

    // The member's index in `fields`, or nullopt when the class has no such member.
    std::optional<size_t> IndexOf(std::string_view member) const {
        size_t i = 0;
        for (const SchemaField& field : fields) {
            if (field.name == member) return i;
            ++i;
        }
        return std::nullopt;
    }
    const SchemaField& Field(size_t i) const { return fields[i]; }
};

inline constexpr SchemaField kArrayListFields[] = {{"_items", FieldType::ObjectArray},
                                                   {"_size", FieldType::Int32},
                                                   {"_version", FieldType::Int32}};
inline constexpr Schema kArrayListSchema{"System.Collections.ArrayList", kArrayListFields};

inline constexpr SchemaField kWorldCupTeamFields[] = {{"name", FieldType::String},
                                                      {"PlayerName", FieldType::String},
                                                      {"pointss", FieldType::Int32},
                                                      {"matchNumber", FieldType::Int32},
                                                      {"win", FieldType::Int32},
                                                      {"lose", FieldType::Int32},
                                                      {"draw", FieldType::Int32},
                                                      {"playing", FieldType::Bool},
                                                      {"alreadyPlayedWithHost", FieldType::Bool}};
inline constexpr Schema kWorldCupTeamSchema{"tournamentTeam", kWorldCupTeamFields};

inline constexpr SchemaField kLeagueTeamFields[] = {
    {"name", FieldType::String},       {"pointss", FieldType::Int32},
    {"matchNumber", FieldType::Int32}, {"win", FieldType::Int32},
    {"lose", FieldType::Int32},        {"draw", FieldType::Int32},
    {"playing", FieldType::Bool},      {"alreadyPlayedWithHost", FieldType::Bool}};
inline constexpr Schema kLeagueTeamSchema{"leaguaeTeam", kLeagueTeamFields};

}  // namespace tl::nrbf
