// The files of a game and its saves: a length-prefixed header string naming the kind of file,
// then its body, which is one record ("$$$M") or top-level sections read to the end of the file
// ("$$$B", "LcfSaveData"); the map tree ("$$$F") has a body of its own. One reader and one
// writer serve them all: the reader checks the header and reads the body into a fresh object, and
// the object of the running game takes the new contents only when the whole file has been read,
// so a damaged file is refused before anything of the game changes.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "data/ByteStream.h"
#include "data/Catalog.h"

struct TFileSchema {
  std::string_view Header;
  const TRecordSchema* Body = nullptr;  // the table of the body (its sections, or its record)
  bool ChunksToEnd = false;             // sections until the end of the file, else one record
};

// The body of a file whose object is one record of the table: the sections or the record.
// Record is the fresh object of LoadGameFile, as its making cleared it.
void ReadRecordBody(const TFileSchema& File, TCatalogBaseItem& Record, TByteReader& In);
void WriteRecordBody(const TFileSchema& File, const TCatalogBaseItem& Record, TByteWriter& Out);

// "Stream read error" unless In starts with File's header.
void ReadFileHeader(const TFileSchema& File, TByteReader& In);

// What a file's object offers the reader and writer:
//   static const TFileSchema File;
//   std::unique_ptr<T> MakeFresh() const;   // an empty object set up like this one
//   void ReadBody(TByteReader&);            // may raise; only ever called on a fresh object
//   void WriteBody(TByteWriter&) const;
//   void TakeContents(T& Loaded);           // exchanges the file's contents with Loaded
template <class T>
void LoadGameFile(T& Target, std::span<const uint8_t> Data) {
  TByteReader In(Data);
  ReadFileHeader(T::File, In);
  std::unique_ptr<T> Fresh = Target.MakeFresh();
  Fresh->ReadBody(In);
  Target.TakeContents(*Fresh);
}

template <class T>
void SaveGameFile(const T& Source, TByteWriter& Out) {
  Out.BerString(T::File.Header);
  Source.WriteBody(Out);
}

template <class T>
TBytes SaveGameFile(const T& Source) {
  TByteWriter Out;
  SaveGameFile(Source, Out);
  return Out.Take();
}
