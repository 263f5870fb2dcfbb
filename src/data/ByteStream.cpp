#include "data/ByteStream.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

EFileError::EFileError(const std::string& FileName) : ELcfError("Cannot open file " + FileName) {}

EFileError EFileError::CannotCreate(const std::string& FileName) { return EFileError(TMessage{"Cannot create file " + FileName}); }

EFileError EFileError::SystemReason(const std::string& FileName, int ErrorNumber) {
  return EFileError(TMessage{FileName + ": " + std::strerror(ErrorNumber)});
}

void EReadError::AddPathPrefix(std::string_view Name) {
  if (Name.empty()) return;
  if (Path.empty())
    Path = std::string(Name);
  else if (Path.front() == '[')
    Path = std::string(Name) + Path;
  else
    Path = std::string(Name) + "." + Path;
}

void TByteReader::Fail() const { throw EReadError(FileOffset()); }

void TByteWriter::EndChunk(size_t Mark) {
  const uint32_t N = uint32_t(Data_.size() - Mark);
  TByteWriter Head;
  Head.Ber(N);
  Data_.insert(Data_.begin() + std::ptrdiff_t(Mark), Head.Data_.begin(), Head.Data_.end());
}

void WriteBerInt(TByteWriter& Stream, int32_t Value, bool WithSize) {
  if (WithSize) Stream.Byte(uint8_t(TByteWriter::BerLength(uint32_t(Value))));
  Stream.BerInt(Value);
}

TBytes ReadWholeFile(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  if (!In) throw EFileError(FileName);
  In.seekg(0, std::ios::end);
  const std::streamoff Length = In.tellg();
  if (Length < 0) throw EFileError(FileName);
  In.seekg(0, std::ios::beg);
  TBytes Data(static_cast<size_t>(Length));
  if (Length > 0 && !In.read(reinterpret_cast<char*>(Data.data()), Length)) throw EFileError(FileName);
  return Data;
}

namespace {

// An open descriptor closed on every path out; Close reports what close itself found, since a
// network or full file system may only report a failed write there.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int Fd) : Fd_(Fd) {}
  ~TFileDescriptor() {
    if (Fd_ >= 0) ::close(Fd_);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;

  int Get() const { return Fd_; }
  bool Valid() const { return Fd_ >= 0; }
  int Close() {
    const int Result = ::close(Fd_);
    Fd_ = -1;
    return Result;
  }

 private:
  int Fd_;
};

// 0 when every byte is written, else the system's error number.
int WriteAll(int Fd, std::span<const uint8_t> Data) {
  while (!Data.empty()) {
    const ssize_t Written = ::write(Fd, Data.data(), Data.size());
    if (Written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    Data = Data.subspan(size_t(Written));
  }
  return 0;
}

int SyncRetrying(int Fd) {
  while (::fsync(Fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

std::string FolderOf(const std::string& FileName) {
  const size_t Slash = FileName.rfind('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : FileName.substr(0, Slash);
}

// Removed on every way out but a completed rename. Created afresh: a stale one left by a kill,
// or a link planted in its place, is never written through.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(std::string Path) : Path_(std::move(Path)) { ::unlink(Path_.c_str()); }
  ~TTemporaryFile() {
    if (!Renamed_) ::unlink(Path_.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int Create() const { return ::open(Path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666); }
  int RenameOver(const std::string& Target) {
    if (::rename(Path_.c_str(), Target.c_str()) != 0) return errno;
    Renamed_ = true;
    return 0;
  }

 private:
  std::string Path_;
  bool Renamed_ = false;
};

void FailOnError(const std::string& FileName, int ErrorNumber) {
  if (ErrorNumber != 0) throw EFileError::SystemReason(FileName, ErrorNumber);
}

// The rename is lasting only once the folder's entry is on the disk. File systems that cannot
// sync a folder (EINVAL) keep their entries by other means.
int SyncFolder(const std::string& Folder) {
  TFileDescriptor Dir(::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!Dir.Valid()) return errno;
  const int Error = SyncRetrying(Dir.Get());
  return Error == EINVAL ? 0 : Error;
}

}  // namespace

std::string TemporaryFileFor(const std::string& FileName) { return FileName + ".tmp"; }

void WriteWholeFile(const std::string& FileName, std::span<const uint8_t> Data) {
  TTemporaryFile Temp(TemporaryFileFor(FileName));
  TFileDescriptor Out(Temp.Create());
  if (!Out.Valid()) throw EFileError::CannotCreate(FileName);
  FailOnError(FileName, WriteAll(Out.Get(), Data));
  FailOnError(FileName, SyncRetrying(Out.Get()));
  FailOnError(FileName, Out.Close() == 0 ? 0 : errno);
  FailOnError(FileName, Temp.RenameOver(FileName));
  FailOnError(FileName, SyncFolder(FolderOf(FileName)));
}
