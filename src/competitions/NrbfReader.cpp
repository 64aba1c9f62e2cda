// NrbfReader: see the header. One pass over the records with an explicit stack of the
// records whose members or slots are still being read, then one pass that resolves and
// type-checks every reference. Only three classes are known (the list and the two team
// records); any other class name stops the read at once.
#include "competitions/NrbfReader.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "competitions/NrbfFormat.h"

namespace tl {
namespace {

using namespace nrbf;

// Turns the bytes of a save file into a SaveList in two phases, and reports any failure by
// throwing Malformed, which DecodeSaveList turns into its error text. Read first walks the bytes
// through a single cursor, filling a table of objects by id and a stack of the class records and
// arrays still waiting for members or slots. References are kept as bare ids during that walk,
// since they may point forward. Resolve then checks them against the finished table and copies the
// root list out, so it must run after the end marker has been reached.
struct Malformed {
    std::string why;
};

// True when `text` is well-formed UTF-8: shortest forms only, no surrogates, at most
// U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<uint8_t>(text[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        uint32_t min, code;
        // The lead byte's high bits give the number of continuation bytes and the smallest code
        // point that needs that many. A lone continuation byte such as 0x80 matches none of the
        // three patterns and is refused.
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = b0 & 0x07;
        } else {
            return false;
        }
        // Written as a subtraction because i is below the size here. A two-byte lead as the last
        // byte leaves 1 byte, and 1 <= 1 refuses it before the loop reads past the end.
        if (text.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<uint8_t>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            code = (code << 6) | (b & 0x3F);
        }
        // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused as overlong. ED A0
        // 80 gives 0xD800, a surrogate, and F4 90 80 80 gives 0x110000, past the last code point.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Matches the whole name exactly and returns the address of one of the shared schema constants.
// Later code tells the classes apart by comparing these addresses, so a copy of a schema would not
// do here.
const Schema* SchemaNamed(std::string_view name) {
    for (const Schema* schema : {&kArrayListSchema, &kWorldCupTeamSchema, &kLeagueTeamSchema}) {
        if (schema->className == name) return schema;
    }
    return nullptr;
}

// A member value once read: a primitive, null, or the id of a record (a reference, or a
// record written in place, which has its own id).
struct Value {
    enum class Kind : uint8_t { Null, Number, Ref };
    Kind kind = Kind::Null;
    // Which meaning applies depends on kind. A bool is held as 0 or 1, and a null leaves this at
    // 0.
    int32_t number = 0;  // the int32 or bool, or the id referred to
};

// The member layout of a class record, reused by later ClassWithId records.
struct Layout {
    const Schema* schema = nullptr;
    bool typed = true;             // member types given (else every value is a record)
    // Holds each schema index exactly once, because ReadLayout refuses unknown, repeated and
    // wrongly counted members.
    std::vector<uint8_t> fieldOf;  // file member order -> schema field
};

// One entry of the object table. Only the group of members that belongs to its kind is filled; the
// others keep their defaults.
struct Object {
    enum class Kind : uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    size_t offset = 0;  // where its record starts, for messages
    // Class
    int layout = -1;
    std::vector<Value> fields;  // in schema order
    // String
    std::string text;
    // Array: its length and the slots that are not null, in slot order
    int32_t length = 0;
    // Empty slots leave no trace here, so memory grows with the records actually read and not with
    // the declared length.
    std::vector<std::pair<int32_t, Value>> slots;
};

// What a record read in a member or slot position may be.
enum class Expect : uint8_t { String, Items, BoxedInt32, BoxedBool, Slot };

// Reads one file and then is spent: the cursor, the tables and the stack all carry over from call
// to call, so each decode needs a new instance.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // Each turn of the loop reads one top-level record, one member, or one slot record. The
    // innermost unfinished record is on top of the stack, so a record written in place is
    // completed before its parent goes on. The end marker counts only while the stack is empty;
    // anywhere else it is refused as an unexpected record type.
    SaveList Read() {
        Header();
        for (;;) {
            if (stack_.empty()) {
                const size_t at = pos_;
                const uint8_t type = U8("the end marker");
                if (type == kMessageEnd) break;
                TopLevel(type, at);
                continue;
            }
            // A copy, because reading a member or slot can push onto stack_ and move its elements.
            Frame frame = stack_.back();
            Object& object = objects_.at(frame.id);
            if (object.kind == Object::Kind::Class) {
                // This reference into layouts_ must survive the call to Member. It does, because a
                // member can bring in a library, a string or an array but not a class record, and
                // only class records add layouts.
                const Layout& layout = layouts_[static_cast<size_t>(object.layout)];
                if (frame.next == layout.fieldOf.size()) {
                    stack_.pop_back();
                    continue;
                }
                // Counted before the member is read: Member may push the frame of an item array,
                // and back() would then be that frame. A member always counts for one, so nothing
                // has to be known in advance.
                ++stack_.back().next;
                Member(frame.id, layout, frame.next);
            } else {
                // An array of length 0 is popped here on its first turn without reading a byte.
                if (frame.next == static_cast<uint64_t>(object.length)) {
                    stack_.pop_back();
                    continue;
                }
                // Slot may push the frame of a record written in place: count on the array's.
                const size_t index = stack_.size() - 1;
                // Slot fills at least one slot and at most those left, so next always advances and
                // meets the length exactly instead of stepping over it.
                const uint64_t filled = Slot(frame.id, frame.next);
                stack_[index].next += filled;
            }
        }
        // The end marker has to be the last byte of the input.
        if (pos_ != bytes_.size()) {
            Fail(std::to_string(bytes_.size() - pos_) + " bytes after the end marker");
        }
        return Resolve();
    }

private:
    struct Frame {
        int32_t id;     // the class record or array being filled
        // For a class this counts members in file order, which fieldOf translates to schema order.
        uint64_t next;  // its next member or slot
    };

    // Reports the cursor, which has already moved past whatever was just read. Callers that want
    // to point at the start of a record or value use FailAt with a saved position.
    [[noreturn]] void Fail(const std::string& why) const { FailAt(pos_, why); }
    [[noreturn]] static void FailAt(size_t at, const std::string& why) {
        throw Malformed{"at byte " + std::to_string(at) + ": " + why};
    }

    void Need(size_t n, const char* what) const {
        // pos_ never exceeds the size, so the subtraction cannot wrap, whereas a sum of pos_ and n
        // would need its own overflow check.
        if (bytes_.size() - pos_ < n) {
            Fail(std::string("the file ends inside ") + what);
        }
    }
    uint8_t U8(const char* what) {
        Need(1, what);
        return static_cast<uint8_t>(bytes_[pos_++]);
    }
    int32_t I32(const char* what) {
        Need(4, what);
        uint32_t bits = 0;
        for (int k = 0; k < 4; ++k) {
            // Little-endian: 2A 01 00 00 gives 42 + 256 = 298. The bits are gathered unsigned so
            // that the top byte can be shifted into the sign position, and the cast afterwards
            // yields negative numbers.
            bits |= uint32_t{static_cast<uint8_t>(bytes_[pos_ + static_cast<size_t>(k)])}
                    << (8 * k);
        }
        pos_ += 4;
        return static_cast<int32_t>(bits);
    }
    // Refuses only 0; negative ids pass. The cursor is already past the four bytes, so the message
    // steps back to where the id starts.
    int32_t Id(const char* what) {
        const int32_t id = I32(what);
        if (id == 0) FailAt(pos_ - 4, std::string("id 0 in ") + what);
        return id;
    }
    // A length-prefixed UTF-8 string: 1 to 5 length bytes, 7 bits each, low bits first.
    std::string Lps(const char* what) {
        uint32_t length = 0;
        for (int k = 0;; ++k) {
            const uint8_t b = U8(what);
            // Four bytes supply 28 bits, so the fifth may add only three, which caps the length at
            // 0x7FFFFFFF. The same test refuses a fifth byte with its continuation bit set, which
            // is what ends the loop.
            if (k == 4 && b > 0x07) Fail(std::string("bad length bytes of ") + what);
            // For example, AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
            length |= uint32_t{b & 0x7Fu} << (7 * k);
            if (!(b & 0x80)) break;
        }
        // Checked before substr and the copy, so the string made is never longer than the input
        // that remains.
        if (length > bytes_.size() - pos_) {
            Fail(std::string("the length of ") + what + " (" + std::to_string(length) +
                 ") runs past the end");
        }
        std::string text(bytes_.substr(pos_, length));
        if (!IsUtf8(text)) Fail(std::string(what) + " is not valid UTF-8");
        pos_ += length;
        return text;
    }

    void Header() {
        if (U8("the header") != kSerializedStreamHeader) FailAt(0, "no stream header");
        // Only remembered here; the record with this id comes later, and Resolve looks it up.
        rootId_ = Id("the header");
        I32("the header");  // header id: no meaning for us
        const int32_t major = I32("the header");
        const int32_t minor = I32("the header");
        if (major != 1 || minor != 0) {
            Fail("format version " + std::to_string(major) + "." + std::to_string(minor));
        }
    }

    // Objects and libraries draw on one set of ids, so both tables are searched. The returned
    // reference stays usable while later records are added. Every object goes through here, which
    // keeps order_ complete.
    Object& Define(int32_t id, Object::Kind kind, size_t at) {
        if (libraries_.count(id) != 0 || objects_.count(id) != 0) {
            FailAt(at, "duplicate id " + std::to_string(id));
        }
        Object& object = objects_[id];
        object.kind = kind;
        object.offset = at;
        order_.push_back(id);
        return object;
    }

    void Library(size_t at) {
        const int32_t id = Id("a library record");
        // The name is read to move the cursor and to check its encoding, then dropped. Only the id
        // is kept, for class records to name.
        Lps("a library name");
        if (libraries_.count(id) != 0 || objects_.count(id) != 0) {
            FailAt(at, "duplicate id " + std::to_string(id));
        }
        libraries_.insert(id);
    }

    static std::string RecordName(uint8_t type) { return "record type " + std::to_string(type); }

    // Handles records that stand on their own between others, typically the targets of earlier
    // references. Class and array records only push a frame here; Read fills them on its following
    // turns.
    void TopLevel(uint8_t type, size_t at) {
        switch (type) {
            case kBinaryLibrary:
                Library(at);
                return;
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes:
                ClassRecord(type, at, /*inSlot=*/false);
                return;
            case kBinaryObjectString:
                StringRecord(at);
                return;
            case kArraySingleObject:
                ArrayRecord(at);
                return;
            default:
                FailAt(at, "unexpected " + RecordName(type));
        }
    }

    int32_t StringRecord(size_t at) {
        const int32_t id = Id("a string record");
        std::string text = Lps("a string");
        // The id is registered after the text has been read, and no frame is pushed because a
        // string has nothing further to fill.
        Define(id, Object::Kind::String, at).text = std::move(text);
        return id;
    }

    int32_t ArrayRecord(size_t at) {
        const int32_t id = Id("an array record");
        const int32_t length = I32("an array record");
        if (length < 0) FailAt(at, "array length " + std::to_string(length));
        Define(id, Object::Kind::Array, at).length = length;
        // Nothing is reserved for the declared length. It serves as the bound for slots and null
        // runs, so a huge array made of one null run costs no more than a small one.
        stack_.push_back({id, 0});
        return id;
    }

    // Reads the part of a class record that comes before its member values, and leaves the values
    // to the pushed frame. inSlot is true when the record stands in the item array, where a list
    // is not allowed.
    int32_t ClassRecord(uint8_t type, size_t at, bool inSlot) {
        const int32_t id = Id("a class record");
        int layoutIndex;
        if (type == kClassWithId) {
            const int32_t metadata = Id("a class record");
            const auto found = layoutOfClass_.find(metadata);
            if (found == layoutOfClass_.end()) {
                FailAt(at, "class record " + std::to_string(id) + " reuses the layout of " +
                               std::to_string(metadata) + ", which is no earlier class record");
            }
            layoutIndex = found->second;
        } else {
            layoutIndex = ReadLayout(type, at);
            // Only records that spell out their members are entered, so a later ClassWithId has to
            // name one of those and not another ClassWithId.
            layoutOfClass_[id] = layoutIndex;
        }
        const Layout& layout = layouts_[static_cast<size_t>(layoutIndex)];
        // Catches a list written in place. One that is reached through a reference is caught in
        // Resolve, when its class is known.
        if (inSlot && layout.schema == &kArrayListSchema) {
            FailAt(at, "a list inside the list");
        }
        Object& object = Define(id, Object::Kind::Class, at);
        object.layout = layoutIndex;
        // Sized by the schema, not by the file, so every index in fieldOf is in range. Each value
        // starts out as null.
        object.fields.resize(layout.schema->fields.size());
        stack_.push_back({id, 0});
        return id;
    }

    // ClassInfo, and MemberTypeInfo and the library id where the record type has them.
    int ReadLayout(uint8_t type, size_t at) {
        const std::string name = Lps("a class name");
        const Schema* schema = SchemaNamed(name);
        if (!schema) FailAt(at, "unexpected class '" + name + "'");
        const int32_t count = I32("a class record");
        // The equal count, together with the refusal of unknown and repeated names below, makes
        // the file's members a permutation of the schema's. Every schema field therefore receives
        // a value before the record's frame is popped.
        if (count != static_cast<int32_t>(schema->fields.size())) {
            FailAt(at, "class " + name + " with " + std::to_string(count) + " members");
        }
        Layout layout;
        layout.schema = schema;
        layout.typed = type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes;
        std::vector<bool> seen(schema->fields.size(), false);
        for (int32_t i = 0; i < count; ++i) {
            const std::string member = Lps("a member name");
            const auto field = schema->IndexOf(member);
            if (!field) FailAt(at, "class " + name + " has no member '" + member + "'");
            if (seen[*field]) FailAt(at, "member '" + member + "' twice in class " + name);
            seen[*field] = true;
            layout.fieldOf.push_back(static_cast<uint8_t>(*field));
        }
        if (layout.typed) {
            // The file gives one binary type for every member first, and then a primitive type
            // only for the int32 and bool members, both in file order. A league team in schema
            // order has 1 0 0 0 0 0 0 0, then 8 8 8 8 8 1 1.
            for (uint8_t field : layout.fieldOf) {
                const uint8_t binaryType = U8("member types");
                const SchemaField& expected = schema->Field(field);
                if (binaryType != BinaryTypeOf(expected.type)) {
                    Fail("member '" + std::string(expected.name) + "' of " + name +
                         " has binary type " + std::to_string(binaryType));
                }
            }
            for (uint8_t field : layout.fieldOf) {
                const SchemaField& expected = schema->Field(field);
                if (expected.type != FieldType::Int32 && expected.type != FieldType::Bool) continue;
                const uint8_t primitive = U8("member types");
                const uint8_t wanted =
                    expected.type == FieldType::Int32 ? kPrimitiveInt32 : kPrimitiveBoolean;
                if (primitive != wanted) {
                    Fail("member '" + std::string(expected.name) + "' of " + name +
                         " has primitive type " + std::to_string(primitive));
                }
            }
        }
        // The system class variants carry no library id, so reading one for them would swallow the
        // first member value. For the other two the library has to be defined already.
        if (type == kClassWithMembers || type == kClassWithMembersAndTypes) {
            const int32_t library = I32("a class record");
            if (libraries_.count(library) == 0) {
                Fail("library id " + std::to_string(library) + " is no earlier library record");
            }
        }
        layouts_.push_back(std::move(layout));
        // An index and not a pointer, because layouts_ may move its elements as it grows.
        return static_cast<int>(layouts_.size() - 1);
    }

    Value Bool(uint8_t b) {
        // Only 0 and 1 are taken. The byte has been consumed, hence the step back by one in the
        // message.
        if (b > 1) FailAt(pos_ - 1, "boolean byte " + std::to_string(b));
        return {Value::Kind::Number, b};
    }

    void Member(int32_t id, const Layout& layout, uint64_t index) {
        const uint8_t field = layout.fieldOf[index];
        const FieldType type = layout.schema->Field(field).type;
        Value value;
        // With types given, int32 and bool values are bare bytes in the file. Strings and the item
        // array are records in both forms, and without types the primitives are wrapped in records
        // as well.
        if (layout.typed && type == FieldType::Int32) {
            value = {Value::Kind::Number, I32("a member value")};
        } else if (layout.typed && type == FieldType::Bool) {
            value = Bool(U8("a member value"));
        } else {
            const Expect expect = type == FieldType::String        ? Expect::String
                                  : type == FieldType::ObjectArray ? Expect::Items
                                  : type == FieldType::Int32       ? Expect::BoxedInt32
                                                                   : Expect::BoxedBool;
            value = ValueRecord(expect, layout.schema->Field(field).name);
        }
        // Stored under the schema index, so whatever order the file uses, later code can address
        // fields by fixed positions.
        objects_.at(id).fields[field] = value;
    }

    // A record in a member position. Records written in place push their own frame.
    Value ValueRecord(Expect expect, std::string_view member) {
        for (;;) {
            const size_t at = pos_;
            const uint8_t type = U8("a member value");
            // Throws, so in the cases below the code after a check runs only when the record type
            // suits the member.
            const auto wrong = [&] {
                FailAt(at, "member '" + std::string(member) + "' holds " + RecordName(type));
            };
            switch (type) {
                case kBinaryLibrary:
                    Library(at);
                    continue;  // may precede what needs it
                case kObjectNull:
                    // A list therefore always holds a reference in its first field, and Resolve
                    // follows that field without testing for null.
                    if (expect == Expect::Items) FailAt(at, "the list has no item array");
                    if (expect != Expect::String) wrong();
                    return {};
                case kReference:
                    // Primitives are never records of their own, so nothing can refer to one.
                    if (expect != Expect::String && expect != Expect::Items) wrong();
                    return {Value::Kind::Ref, Id("a reference")};
                case kBinaryObjectString:
                    if (expect != Expect::String) wrong();
                    return {Value::Kind::Ref, StringRecord(at)};
                case kArraySingleObject:
                    if (expect != Expect::Items) wrong();
                    return {Value::Kind::Ref, ArrayRecord(at)};
                case kMemberPrimitiveTyped: {
                    if (expect != Expect::BoxedInt32 && expect != Expect::BoxedBool) wrong();
                    const uint8_t primitive = U8("a member value");
                    if (expect == Expect::BoxedInt32 && primitive == kPrimitiveInt32) {
                        return {Value::Kind::Number, I32("a member value")};
                    }
                    if (expect == Expect::BoxedBool && primitive == kPrimitiveBoolean) {
                        return Bool(U8("a member value"));
                    }
                    FailAt(at, "member '" + std::string(member) + "' holds primitive type " +
                                   std::to_string(primitive));
                }
                default:
                    wrong();
            }
        }
    }

    // Reads the record at the array's slot `slot`; returns how many slots it filled.
    uint64_t Slot(int32_t id, uint64_t slot) {
        const uint64_t left = static_cast<uint64_t>(objects_.at(id).length) - slot;
        for (;;) {
            const size_t at = pos_;
            const uint8_t type = U8("the item array");
            switch (type) {
                case kBinaryLibrary:
                    Library(at);
                    continue;
                case kObjectNull:
                    return 1;
                case kObjectNullMultiple256:
                case kObjectNullMultiple: {
                    const int64_t run =
                        type == kObjectNullMultiple256 ? U8("a null run") : I32("a null run");
                    // A run of 0 would fill nothing, and a longer one than the remaining slots
                    // would carry next past the length. With length 4 at slot 1, 3 slots are left:
                    // a run of 3 is taken and a run of 4 is refused.
                    if (run <= 0 || static_cast<uint64_t>(run) > left) {
                        FailAt(at, "a run of " + std::to_string(run) + " nulls with " +
                                       std::to_string(left) + " slots left");
                    }
                    return static_cast<uint64_t>(run);
                }
                case kReference: {
                    const int32_t target = Id("a reference");
                    // The cast keeps the value, since slot is below an int32 length.
                    objects_.at(id).slots.emplace_back(static_cast<int32_t>(slot),
                                                       Value{Value::Kind::Ref, target});
                    return 1;
                }
                case kClassWithId:
                case kSystemClassWithMembers:
                case kClassWithMembers:
                case kSystemClassWithMembersAndTypes:
                case kClassWithMembersAndTypes: {
                    // The record's frame goes on top of the array's; the slot is noted first.
                    const size_t index = objects_.at(id).slots.size();
                    objects_.at(id).slots.emplace_back(static_cast<int32_t>(slot), Value{});
                    const int32_t record = ClassRecord(type, at, /*inSlot=*/true);
                    objects_.at(id).slots[index].second = {Value::Kind::Ref, record};
                    return 1;
                }
                default:
                    FailAt(at, "the item array holds " + RecordName(type));
            }
        }
    }

    // Searches objects only, so a reference to a library's id fails as missing.
    const Object& Target(int32_t ref, Object::Kind kind, const char* what, size_t at) const {
        const auto found = objects_.find(ref);
        if (found == objects_.end()) {
            FailAt(at, "reference to id " + std::to_string(ref) + ", which is not in the file");
        }
        if (found->second.kind != kind) {
            FailAt(at, "id " + std::to_string(ref) + " is not " + what);
        }
        return found->second;
    }

    const Schema& SchemaOf(const Object& object) const {
        return *layouts_[static_cast<size_t>(object.layout)].schema;
    }

    // Every reference resolves to a record of the kind its place needs; then the root list.
    SaveList Resolve() const {
        // Goes through order_ and not the hash map, so that the first fault reported is the
        // earliest object in the file. Objects that the root does not reach are checked too.
        for (const int32_t id : order_) {
            const Object& object = objects_.at(id);
            if (object.kind == Object::Kind::Class) {
                const Schema& schema = SchemaOf(object);
                for (size_t i = 0; i < schema.fields.size(); ++i) {
                    const Value& value = object.fields[i];
                    if (value.kind != Value::Kind::Ref) continue;
                    if (schema.Field(i).type == FieldType::String) {
                        Target(value.number, Object::Kind::String, "a string", object.offset);
                    } else {
                        // A reference outside a string field can only belong to the item array,
                        // because ValueRecord refuses references for int32 and bool members.
                        Target(value.number, Object::Kind::Array, "an array", object.offset);
                    }
                }
                if (&schema == &kArrayListSchema) {
                    const int32_t size = object.fields[1].number;
                    const Object& items = Target(object.fields[0].number, Object::Kind::Array,
                                                 "an array", object.offset);
                    // The array may be longer than the list, as spare capacity, but never shorter.
                    if (size < 0 || size > items.length) {
                        FailAt(object.offset, "list size " + std::to_string(size) + " with " +
                                                  std::to_string(items.length) + " slots");
                    }
                }
            } else if (object.kind == Object::Kind::Array) {
                for (const auto& [slot, value] : object.slots) {
                    const Object& record =
                        Target(value.number, Object::Kind::Class, "a record", object.offset);
                    if (&SchemaOf(record) == &kArrayListSchema) {
                        FailAt(object.offset, "a list inside the list");
                    }
                }
            }
        }

        const auto root = objects_.find(rootId_);
        if (root == objects_.end() || root->second.kind != Object::Kind::Class ||
            &SchemaOf(root->second) != &kArrayListSchema) {
            FailAt(1, "the root id " + std::to_string(rootId_) + " is not a list");
        }
        const Object& list = root->second;
        // The lookups from here on cannot miss: the loop above has checked the target and kind of
        // every reference.
        const Object& items = objects_.at(list.fields[0].number);
        SaveList result;
        result.count = list.fields[1].number;
        for (const auto& [slot, value] : items.slots) {
            // Slots were stored in ascending order, so the first one at or past the size ends the
            // copy. With size 3 and length 4, a record in slot 3 is checked above but left out of
            // the result.
            if (slot >= result.count) break;
            result.entries.push_back({slot, Record(objects_.at(value.number))});
        }
        return result;
    }

    std::optional<std::string> Text(const Value& value) const {
        // Null stays distinct from an empty string, which comes back as a present but empty value.
        if (value.kind != Value::Kind::Ref) return std::nullopt;
        return objects_.at(value.number).text;
    }

    // The positions follow kWorldCupTeamFields and kLeagueTeamFields, so a change in the order of
    // either must be made here as well. Resolve has refused lists in slots, which leaves the
    // league team as the only other class.
    TeamRecord Record(const Object& object) const {
        const std::vector<Value>& f = object.fields;
        if (&SchemaOf(object) == &kWorldCupTeamSchema) {
            tournamentTeam team;
            team.name = Text(f[0]);
            team.PlayerName = Text(f[1]);
            team.pointss = f[2].number;
            team.matchNumber = f[3].number;
            team.win = f[4].number;
            team.lose = f[5].number;
            team.draw = f[6].number;
            team.playing = f[7].number != 0;
            team.alreadyPlayedWithHost = f[8].number != 0;
            return team;
        }
        leaguaeTeam team;
        team.name = Text(f[0]);
        team.pointss = f[1].number;
        team.matchNumber = f[2].number;
        team.win = f[3].number;
        team.lose = f[4].number;
        team.draw = f[5].number;
        team.playing = f[6].number != 0;
        team.alreadyPlayedWithHost = f[7].number != 0;
        return team;
    }

    // A view of the caller's bytes, which must stay alive until Read returns.
    std::string_view bytes_;
    size_t pos_ = 0;
    int32_t rootId_ = 0;
    std::unordered_map<int32_t, Object> objects_;  // node-based: references stay valid
    std::vector<int32_t> order_;                   // object ids in file order
    std::unordered_set<int32_t> libraries_;
    std::vector<Layout> layouts_;
    std::unordered_map<int32_t, int> layoutOfClass_;  // class record id -> its layout
    std::vector<Frame> stack_;
};

}  // namespace

// Exactly kMaxSaveFileBytes is still accepted. error may be null, and it is left untouched on
// success. Only Malformed is caught, so an exception such as a failed allocation passes through to
// the caller.
std::optional<SaveList> DecodeSaveList(std::string_view bytes, std::string* error) {
    if (bytes.size() > kMaxSaveFileBytes) {
        if (error) *error = "larger than 1 MiB (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    try {
        return Reader(bytes).Read();
    } catch (const Malformed& malformed) {
        if (error) *error = malformed.why;
    }
    return std::nullopt;
}

}  // namespace tl
