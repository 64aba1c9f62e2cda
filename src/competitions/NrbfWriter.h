// NrbfWriter: the bytes of a competition save file. The layout is the one the .NET binary
// serializer gives an ArrayList of our records, so the files we write are the files the
// game has always written: the list's class record, its item array at the list's
// capacity with the unused slots as null runs, the library record, a full class record
// for the first record of each class and a short one for the rest, strings with their
// ids, and the end marker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "competitions/SaveList.h"

namespace tl {

// The library name the files record for the two team classes.
inline constexpr std::string_view kSaveLibraryName =
    "GameData, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The item array's length for a list of `count` elements built by appending: 0 for an
// empty list, else 4 doubled until it holds them all (the ArrayList growth rule).
int32_t SaveListCapacity(int32_t count);

// The file for `list`. Equal strings are written once and referenced after that, and so are
// equal records (each slot reads back as its own copy, so nothing is shared in memory).
std::string EncodeSaveList(const SaveList& list);

}  // namespace tl
