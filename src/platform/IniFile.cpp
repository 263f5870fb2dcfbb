/*
 * Reads and writes single key=value entries in INI text, matching section and key names without
 * regard to ASCII case and trimming spaces, tabs and carriage returns. FindIniValue scans the
 * lines in order and returns the first matching key in a matching section, so a section that
 * appears more than once is searched in each of its parts. WriteIniValue rebuilds the whole text
 * with one entry replaced or added, writes it to a temporary file beside the target and renames
 * that file over it.
 */
#include "platform/IniFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string_view Trim(std::string_view S) {
  const auto First = S.find_first_not_of(" \t\r");
  if (First == std::string_view::npos) return {};
  const auto Last = S.find_last_not_of(" \t\r");
  return S.substr(First, Last - First + 1);
}

// Case is ignored only for A..Z; every other byte must match exactly.
bool SameName(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I) {
    auto Lower = [](char C) { return (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C; };
    if (Lower(A[I]) != Lower(B[I])) return false;
  }
  return true;
}

// Splits at '\n' and leaves any '\r' for Trim to remove. A trailing newline adds no empty last
// line, and "a\n\nb" gives three lines, the middle one empty.
std::vector<std::string_view> SplitLines(std::string_view Text) {
  std::vector<std::string_view> Lines;
  size_t Start = 0;
  while (Start <= Text.size()) {
    const size_t End = Text.find('\n', Start);
    if (End == std::string_view::npos) {
      if (Start < Text.size()) Lines.push_back(Text.substr(Start));
      break;
    }
    Lines.push_back(Text.substr(Start, End - Start));
    Start = End + 1;
  }
  return Lines;
}

// "[Name]" gives Name; any other line gives nothing.
std::optional<std::string_view> SectionName(std::string_view Line) {
  Line = Trim(Line);
  if (Line.size() < 2 || Line.front() != '[' || Line.back() != ']') return std::nullopt;
  return Trim(Line.substr(1, Line.size() - 2));
}

// Nothing when the file cannot be opened; the bytes are read unchanged.
std::optional<std::string> ReadWholeFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) return std::nullopt;
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view Text, std::string_view Section,
                                        std::string_view Key) {
  // An empty section name means the lines before the first section header.
  bool InSection = Section.empty();
  for (std::string_view Line : SplitLines(Text)) {
    if (auto Name = SectionName(Line)) {
      InSection = SameName(*Name, Section);
      continue;
    }
    if (!InSection) continue;
    // Only the first '=' splits the line, so a value may itself contain '='; lines without '=' are
    // skipped.
    const size_t Eq = Line.find('=');
    if (Eq == std::string_view::npos) continue;
    if (SameName(Trim(Line.substr(0, Eq)), Key)) {
      return std::string(Trim(Line.substr(Eq + 1)));
    }
  }
  return std::nullopt;
}

std::optional<std::string> ReadIniValue(const std::string& Path, std::string_view Section,
                                         std::string_view Key) {
  const auto Text = ReadWholeFile(Path);
  if (!Text) return std::nullopt;
  return FindIniValue(*Text, Section, Key);
}

bool WriteIniValue(const std::string& Path, std::string_view Section, std::string_view Key,
                   std::string_view Value) {
  // A missing or unreadable file counts as empty, so the entry and its section header are created.
  const std::string Text = ReadWholeFile(Path).value_or("");
  std::vector<std::string> Out;
  bool InSection = false, SectionSeen = false, Written = false;
  const std::string Entry = std::string(Key) + "=" + std::string(Value);
  for (std::string_view Line : SplitLines(Text)) {
    if (auto Name = SectionName(Line)) {
      // When the next section header is reached and the key was not found, the entry goes at the
      // end of the target section, just before that header.
      if (InSection && !Written) {
        Out.push_back(Entry);
        Written = true;
      }
      InSection = SameName(*Name, Section);
      SectionSeen = SectionSeen || InSection;
    } else if (InSection && !Written) {
      const size_t Eq = Line.find('=');
      // Only the first matching key in the section is replaced; later duplicates are copied as
      // they were.
      if (Eq != std::string_view::npos && SameName(Trim(Line.substr(0, Eq)), Key)) {
        Out.push_back(Entry);
        Written = true;
        continue;
      }
    }
    Out.emplace_back(Line);
  }
  if (!Written) {
    // Example: writing Zoom=1 to [Display] in a file without that section appends the lines
    // "[Display]" and "Zoom=1" after every existing line.
    if (!SectionSeen) Out.push_back("[" + std::string(Section) + "]");
    Out.push_back(Entry);
  }

  std::error_code Error;
  const std::filesystem::path Target(Path);
  // Missing directories are created. Any error here only shows when the temporary file cannot be
  // written.
  if (Target.has_parent_path()) std::filesystem::create_directories(Target.parent_path(), Error);
  const std::string Temporary = Path + ".tmp";
  {
    std::ofstream File(Temporary, std::ios::binary | std::ios::trunc);
    for (const auto& Line : Out) File << Line << '\n';
    File.flush();
    if (!File) return false;
  }
  // A failed write has already returned before this point, leaving the old file as it was; the
  // rename puts the finished text in place.
  std::filesystem::rename(Temporary, Target, Error);
  return !Error;
}
