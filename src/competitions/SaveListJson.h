// SaveListJson: a save file's records as JSON lines, one a line, in the form the reference
// tools print: {"kind":"wc",...}, {"kind":"league",...}, {"kind":"null"} for a null slot,
// members in declaration order, strings escaped only where JSON requires it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "competitions/SaveList.h"

namespace tl {

enum class SaveKind { WorldCup, League };  // "wc", "league"

void WriteJsonLines(const SaveList& list, std::ostream& out);
std::string JsonLines(const SaveList& list);

// Lines of one kind of record (and {"kind":"null"}); blank lines are skipped. Each line
// needs every member of its record with the right JSON type, ints within int32. On a bad
// line: nullopt, and `error` says which line and why.
std::optional<SaveList> ParseJsonLines(std::string_view text, SaveKind kind,
                                       std::string* error = nullptr);

}  // namespace tl
