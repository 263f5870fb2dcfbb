/*
 * Converts game text with iconv in two ways. Cp932ToUtf8 never fails and patches undecodable
 * bytes; ConvertText gives nothing on any error. ReversibleUtf8 builds on ConvertText and accepts
 * only text that survives a round trip.
 */
#include "platform/TextCodec.h"

#include <iconv.h>

#include <cerrno>

std::string Cp932ToUtf8(std::string_view Text) {
  bool Ascii = true;
  // Pure ASCII has the same bytes in CP932 and UTF-8, so it is copied without opening iconv.
  for (unsigned char C : Text) Ascii = Ascii && C < 0x80;
  if (Ascii) return std::string(Text);

  iconv_t Cd = iconv_open("UTF-8", "CP932");
  if (Cd == iconv_t(-1)) return std::string(Text);
  std::string Out;
  char Buffer[256];
  char* In = const_cast<char*>(Text.data());
  size_t InLeft = Text.size();
  while (InLeft > 0) {
    char* OutPtr = Buffer;
    size_t OutLeft = sizeof Buffer;
    const size_t Result = iconv(Cd, &In, &InLeft, &OutPtr, &OutLeft);
    Out.append(Buffer, size_t(OutPtr - Buffer));
    // E2BIG only means the 256-byte buffer filled, so the loop continues. Any other error appends
    // U+FFFD and skips one input byte.
    if (Result == size_t(-1) && errno != E2BIG) {
      Out += "\xEF\xBF\xBD";
      ++In;
      --InLeft;
    }
  }
  iconv_close(Cd);
  return Out;
}

std::optional<std::string> ConvertText(std::string_view Text, const char* From, const char* To) {
  iconv_t Cd = iconv_open(To, From);
  if (Cd == iconv_t(-1)) return std::nullopt;
  // Four bytes per input byte plus 16 is a first guess; on E2BIG the buffer doubles and keeps what
  // was written.
  std::string Out(Text.size() * 4 + 16, '\0');
  char* In = const_cast<char*>(Text.data());
  size_t InLeft = Text.size();
  char* OutPtr = Out.data();
  size_t OutLeft = Out.size();
  bool Ok = true;
  while (InLeft > 0) {
    if (iconv(Cd, &In, &InLeft, &OutPtr, &OutLeft) == size_t(-1)) {
      if (errno == E2BIG) {
        const size_t Used = size_t(OutPtr - Out.data());
        Out.resize(Out.size() * 2);
        OutPtr = Out.data() + Used;
        OutLeft = Out.size() - Used;
        continue;
      }
      Ok = false;
      break;
    }
  }
  // A final call with no input flushes any trailing shift state; if it fails, the text is rejected
  // too.
  if (Ok && iconv(Cd, nullptr, nullptr, &OutPtr, &OutLeft) == size_t(-1)) Ok = false;
  iconv_close(Cd);
  if (!Ok) return std::nullopt;
  Out.resize(size_t(OutPtr - Out.data()));
  return Out;
}

std::optional<std::string> ReversibleUtf8(std::string_view Text, const std::string& CodePage) {
  auto Utf8 = CodePageToUtf8(Text, CodePage);
  if (!Utf8) return std::nullopt;
  const auto Back = Utf8ToCodePage(*Utf8, CodePage);
  if (!Back || *Back != Text) return std::nullopt;
  return Utf8;
}
