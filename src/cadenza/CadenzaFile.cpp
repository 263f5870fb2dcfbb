/*
 * Reads a whole file into memory. It gives nothing when the file cannot be opened, is not a
 * regular file, is larger than MaxBytes or reads short.
 */
#include "cadenza/CadenzaFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  void operator()(FILE* File) const { std::fclose(File); }
};

}  // namespace

std::optional<std::vector<uint8_t>> ReadCadenzaFile(const std::string& Path, size_t MaxBytes) {
  std::unique_ptr<FILE, FileCloser> File(std::fopen(Path.c_str(), "rb"));
  if (!File) return std::nullopt;
  struct stat Info {};
  // Rejects directories, pipes and devices before their size is trusted.
  if (fstat(fileno(File.get()), &Info) != 0 || !S_ISREG(Info.st_mode)) return std::nullopt;
  if (Info.st_size < 0 || static_cast<uint64_t>(Info.st_size) > MaxBytes) return std::nullopt;
  std::vector<uint8_t> Bytes(static_cast<size_t>(Info.st_size));
  // An empty file gives an empty vector, not nothing.
  if (!Bytes.empty() && std::fread(Bytes.data(), 1, Bytes.size(), File.get()) != Bytes.size())
    return std::nullopt;
  return Bytes;
}
