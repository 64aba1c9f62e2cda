// NrbfReader: a competition save file back into a SaveList. The file is untrusted input:
// it is read in full before anything is returned, every record and reference is checked,
// and nothing is sized by a length the file declares. Anything the .NET serializer can
// write for our lists is accepted, whatever library name it records: null runs of all
// three kinds, an item array far longer than the list, references within and across
// records, one record held in two slots, members in any order, typed or untyped class
// records, any UTF-8 and any int32.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "competitions/SaveList.h"

namespace tl {

// Larger files are refused unread: a save file of ours is a few kilobytes.
inline constexpr size_t kMaxSaveFileBytes = size_t{1} << 20;

// The list in `bytes`, or nullopt with a one-line reason in `error` ("at byte 57: ...").
std::optional<SaveList> DecodeSaveList(std::string_view bytes, std::string* error = nullptr);

}  // namespace tl
