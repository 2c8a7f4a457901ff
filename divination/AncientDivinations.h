// The ancient miscellaneous divinations (古代杂占): dat/zazhan.txt, a GBK text whose first line
// names the kinds of matter, each followed by a comma, and whose sections "[kind]" ... "[end]"
// hold the texts of each kind.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chenglan {

// The file's path in an application directory: DIR/dat/zazhan.txt.
std::string AncientDivinationsPath(const std::string& appDir);

// The lines of a text; CR LF, a bare CR and a bare LF each end a line.
std::vector<std::string> SplitTextLines(std::string_view text);

// The lines of a file's bytes (SplitTextLines); none when they are not GBK text (a binary file).
std::optional<std::vector<std::string>> AncientDivinationLines(std::string_view bytes);

// The lines of the file at `path`; none when it does not exist, is no regular file, cannot be read
// or is not GBK text, and then `error` (when given) says which (GBK).
std::optional<std::vector<std::string>> ReadAncientDivinations(const std::string& path, std::string* error = nullptr);

// The kinds named by a first line: the text before each ASCII comma, back to the previous comma
// or the start of the line (empty names included); text after the last comma names no kind.
std::vector<std::string> AncientDivinationKinds(std::string_view firstLine);

// The kinds of a file's lines (none for an empty file).
std::vector<std::string> AncientDivinationKinds(const std::vector<std::string>& lines);

// The text of one kind: every line after the first line that is exactly "[kind]" up to the next
// "[end]" (or the end of the file), each followed by "\n", except repeats of the header line.
// Empty when the kind has no section.
std::string AncientDivinationSection(const std::vector<std::string>& lines, std::string_view kind);

}  // namespace chenglan
