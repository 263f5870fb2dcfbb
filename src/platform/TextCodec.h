// The one place where text leaves the game's code page. Game text is kept as bytes in the
// game's code page (CP932, Shift-JIS, by default) everywhere; it is converted to UTF-8 only for
// what leaves the game's byte world: window captions, message boxes and terminal output (lossy,
// never failing), and file names on disk and the JSON of gamekit (strict: text that does not
// convert exactly gives nothing, so callers can keep the original bytes).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Converts CP932 (Shift-JIS) bytes to UTF-8; bytes that do not decode are replaced by U+FFFD.
std::string Cp932ToUtf8(std::string_view Text);

// Exact conversion between two iconv encodings, or nothing.
std::optional<std::string> ConvertText(std::string_view Text, const char* From, const char* To);
inline std::optional<std::string> CodePageToUtf8(std::string_view Text, const std::string& CodePage = "CP932") {
  return ConvertText(Text, CodePage.c_str(), "UTF-8");
}
inline std::optional<std::string> Utf8ToCodePage(std::string_view Text, const std::string& CodePage = "CP932") {
  return ConvertText(Text, "UTF-8", CodePage.c_str());
}
// The text converted to UTF-8 and back gives exactly the same bytes.
std::optional<std::string> ReversibleUtf8(std::string_view Text, const std::string& CodePage = "CP932");
