/*
 * Records describe their fields through a TRecordSchema of TFieldDesc callbacks, and clearing,
 * swapping, reading and writing a record all loop over those descriptors. A record is a run of
 * chunks, each an id, a size and a payload, usually closed by id 0. TCatalog keeps records sorted
 * by id and stores a count followed by id and record pairs. A thread-local TTableLimits set by
 * TTableLimitScope caps how much of a state- or attribute-indexed table a write puts out.
 */
#include "data/Catalog.h"

#include <string>

// A linear search that returns the first field with this name.
const TFieldDesc* TRecordSchema::FindByName(std::string_view FieldName) const {
  for (const TFieldDesc& D : Fields)
    if (D.Name == FieldName) return &D;
  return nullptr;
}

namespace {
// One write at a time per thread; the scope restores the limits of an enclosing write.
thread_local TTableLimits CurrentTableLimits;
}  // namespace

// Keeps the enclosing limits so that nested scopes, ending in reverse order, restore them.
TTableLimitScope::TTableLimitScope(const TTableLimits& Limits) : Previous_(CurrentTableLimits) {
  CurrentTableLimits = Limits;
}

TTableLimitScope::~TTableLimitScope() { CurrentTableLimits = Previous_; }

namespace CatalogDetail {

void WriteIntChunk(TByteWriter& Out, uint32_t Id, int32_t Value) {
  Out.Ber(Id);
  // Writes the id, then the integer's byte count as the chunk size, then the integer: 200 becomes
  // id, 2, 0x81, 0x48.
  WriteBerInt(Out, Value, true);
}

void WriteRawChunk(TByteWriter& Out, uint32_t Id, std::span<const uint8_t> Payload) {
  Out.Ber(Id);
  Out.Ber(uint32_t(Payload.size()));
  Out.Bytes(Payload);
}

// Drops the trailing run of TrimValue; data made only of TrimValue gives 0.
size_t TrimmedLength(std::span<const uint8_t> Data, uint8_t TrimValue) {
  size_t N = Data.size();
  while (N > 0 && Data[N - 1] == TrimValue) --N;
  return N;
}

std::span<const uint8_t> AsBytes(std::string_view Text) {
  return {reinterpret_cast<const uint8_t*>(Text.data()), Text.size()};
}

// The bytes a VarBytes field writes: the stated length, but never past the buffer (a stated
// length larger than what was read would otherwise write memory that is not there).
size_t WrittenTableLength(const TFieldDesc& D, std::span<const uint8_t> Data) {
  size_t N = Data.size();
  // Tables never write past the current limits, so rows beyond them are left out.
  if (D.IndexedBy == ETableIndex::State) N = std::min(N, CurrentTableLimits.States);
  if (D.IndexedBy == ETableIndex::Attribute) N = std::min(N, CurrentTableLimits.Attributes);
  return TrimmedLength(Data.first(N), D.TrimValue);
}

std::span<const uint8_t> WrittenBytes(const TCatalogBaseItem& Record, const TFieldDesc& D, std::span<const uint8_t> Data) {
  size_t N = Data.size();
  // WriteLength caps the length first, and trimming then works inside that cap.
  if (D.WriteLength) N = std::min(N, D.WriteLength(Record));
  if (D.Trimmed) N = WrittenTableLength(D, Data.first(N));
  return Data.first(N);
}

}  // namespace CatalogDetail

// ---- Records --------------------------------------------------------------------------------

void ClearFields(TCatalogBaseItem& Record) {
  // Fields without a Clear callback keep their values.
  for (const TFieldDesc& D : Record.Describe().Fields)
    if (D.Clear) D.Clear(Record, D);
}

void SwapFields(TCatalogBaseItem& A, TCatalogBaseItem& B) {
  // Uses A's schema for both records, so B must have the same fields.
  for (const TFieldDesc& D : A.Describe().Fields)
    if (D.Swap) D.Swap(A, B);
}

void TCatalogBaseItem::Clear() { ClearFields(*this); }

void TCatalogBaseItem::Assign(const TCatalogBaseItem& Source) {
  TByteWriter Temp;
  // Copies by a round trip through bytes, so only what Write puts out and Read takes back is
  // carried over.
  Source.SaveToStream(Temp);
  TByteReader In(Temp.Buffer());
  LoadFromStream(In);
}

void TCatalogBaseItem::LoadFromStream(TByteReader& Stream) {
  // Cleared first so that fields missing from the stream keep their defaults.
  Clear();
  ReadChunks(*this, Stream);
}

void TCatalogBaseItem::SaveToStream(TByteWriter& Stream) const { WriteChunks(*this, Stream); }

void ReadChunks(TCatalogBaseItem& Record, TByteReader& In, bool UntilEnd) {
  const TRecordSchema& Schema = Record.Describe();
  size_t Cursor = 0;
  for (;;) {
    // With UntilEnd, the end of the bytes closes the record; otherwise an id of 0 does.
    if (UntilEnd && In.AtEnd()) return;
    const uint32_t Id = In.Ber();
    if (Id == 0 && !UntilEnd) return;
    const uint32_t Size = In.Ber();
    const TFieldDesc* D = Schema.Find(Id, Cursor);
    try {
      // Sub moves In past the whole payload even when Read uses less of it; chunks with no
      // descriptor or no Read are skipped this way.
      TByteReader Payload = In.Sub(Size);
      if (D && D->Read) D->Read(Record, Payload, *D);
    } catch (EReadError& E) {
      // Each level adds its own name while unwinding, and unknown ids appear as #<id>.
      E.AddPathPrefix(D ? std::string(D->Name) : "#" + std::to_string(Id));
      throw;
    }
  }
}

void WriteChunks(const TCatalogBaseItem& Record, TByteWriter& Out, bool Terminated) {
  for (const TFieldDesc& D : Record.Describe().Fields)
    if (D.Write) D.Write(Record, D, Out);
  if (Terminated) Out.Ber(0);
}

// ---- Lists ----------------------------------------------------------------------------------

TCatalog::TCatalog(TFactory Factory, const TRecordSchema& ItemFields, const char* MissingMessage)
    : Factory_(Factory), Fields_(&ItemFields), Missing_(MissingMessage) {}

TCatalog::TCatalog(const TCatalog& Other) : Factory_(Other.Factory_), Fields_(Other.Fields_), Missing_(Other.Missing_) {
  Assign(Other);
}

TCatalog& TCatalog::operator=(const TCatalog& Other) {
  if (this != &Other) Assign(Other);
  return *this;
}

TCatalogItem* TCatalog::Find(int32_t Id) const {
  // An empty list, or an id above the last one, fails at once.
  if (List_.empty() || List_.back()->Id < Id) return nullptr;
  // The fast path for dense ids 1..n, where the item with id N sits at index N-1.
  if (Id > 0 && size_t(Id) <= List_.size() && List_[size_t(Id) - 1]->Id == Id) return List_[size_t(Id) - 1].get();
  // The list is sorted by id, so a binary search finds what a linear one would.
  const auto It = std::lower_bound(List_.begin(), List_.end(), Id, [](const auto& Item, int32_t V) { return Item->Id < V; });
  return (It != List_.end() && (*It)->Id == Id) ? It->get() : nullptr;
}

TCatalogItem& TCatalog::GetOrCreate(int32_t Id) {
  // Ids above the last are appended, which keeps the list sorted.
  if (List_.empty() || List_.back()->Id < Id) {
    List_.push_back(Factory_(Id));
    return *List_.back();
  }
  if (TCatalogItem* Found = Find(Id)) return *Found;
  const auto It = std::lower_bound(List_.begin(), List_.end(), Id, [](const auto& Item, int32_t V) { return Item->Id < V; });
  // Inserting at lower_bound keeps the list sorted.
  return **List_.insert(It, Factory_(Id));
}

TCatalogItem& TCatalog::Append() {
  // One more than the last id, or 1 for an empty list.
  const int32_t Id = List_.empty() ? 1 : List_.back()->Id + 1;
  List_.push_back(Factory_(Id));
  return *List_.back();
}

void TCatalog::Delete(int32_t Id) {
  const auto It = std::find_if(List_.begin(), List_.end(), [Id](const auto& Item) { return Item->Id == Id; });
  if (It == List_.end()) return;
  auto Next = List_.erase(It);
  // The following items move down one id: ids 1, 2, 3 with 2 deleted become 1, 2.
  for (; Next != List_.end(); ++Next) (*Next)->SetId((*Next)->Id - 1);
}

void TCatalog::FailMissing() const { throw ELcfError(Missing_); }

TCatalogItem& TCatalog::ItemAt(size_t Index) const {
  if (Index >= List_.size()) FailMissing();
  return *List_[Index];
}

TCatalogItem& TCatalog::ItemById(int32_t Id) const {
  TCatalogItem* Item = Find(Id);
  if (!Item) FailMissing();
  return *Item;
}

void TCatalog::Assign(const TCatalog& Source) {
  Clear();
  // GetOrCreate keeps each source id, including gaps.
  for (const auto& Item : Source.List_) GetOrCreate(Item->Id).Assign(*Item);
}

void TCatalog::LoadFromStream(TByteReader& Stream) {
  Clear();
  int32_t Id = 0;
  try {
    const int32_t Count = Stream.BerInt();
    // A negative count is no list at all. Every item takes at least two bytes (its id and its
    // closing 0): a count that the data cannot hold is a damaged file, found before anything is
    // allocated.
    if (Count < 0 || size_t(Count) > Stream.Remaining() / 2) Stream.Fail();
    List_.reserve(size_t(Count));
    for (int32_t I = 0; I < Count; ++I) {
      Id = Stream.BerInt();
      // A repeated id returns the existing item, which LoadFromStream clears and reads again, so
      // the last copy wins.
      GetOrCreate(Id).LoadFromStream(Stream);
    }
  } catch (EReadError& E) {
    // On any failure the list is emptied, and a read error gains the path prefix [id] of the item
    // being read.
    Clear();
    E.AddPathPrefix("[" + std::to_string(Id) + "]");
    throw;
  } catch (...) {
    Clear();
    throw;
  }
}

void TCatalog::SaveToStream(TByteWriter& Stream) const {
  Stream.Ber(uint32_t(List_.size()));
  for (const auto& Item : List_) {
    Stream.BerInt(Item->Id);
    Item->SaveToStream(Stream);
  }
}
