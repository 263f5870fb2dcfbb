#include "data/GameFile.h"

void ReadFileHeader(const TFileSchema& File, TByteReader& In) {
  if (In.BerString() != File.Header) throw EReadError(0);
}

void ReadRecordBody(const TFileSchema& File, TCatalogBaseItem& Record, TByteReader& In) {
  if (!File.ChunksToEnd) {
    Record.LoadFromStream(In);
    return;
  }
  // The record is a fresh object, cleared by its making: sections the file lacks stay cleared.
  ReadChunks(Record, In, true);
}

void WriteRecordBody(const TFileSchema& File, const TCatalogBaseItem& Record, TByteWriter& Out) {
  if (File.ChunksToEnd) {
    WriteChunks(Record, Out, false);
  } else {
    Record.SaveToStream(Out);
  }
}
