#include "maps/LD_Map.h"

#include <algorithm>
#include <cstdio>

// ---- Layers ---------------------------------------------------------------------------------

namespace {

constexpr int32_t NewMapWidth = 20, NewMapHeight = 15;

// A coordinate brought inside 0..Size-1 by whole sizes when the axis wraps.
int32_t Wrapped(int32_t V, int32_t Size, bool Wrap) {
  if (!Wrap || Size <= 0) return V;
  const int32_t R = V % Size;
  return R < 0 ? R + Size : R;
}

}  // namespace

void TLcfMapLayer::Reset() {
  Resize(NewMapWidth, NewMapHeight);
  Fill();
}

void TLcfMapLayer::Fill() {
  Tiles_.clear();
  StoredW_ = StoredH_ = 0;
}

void TLcfMapLayer::Resize(int32_t W, int32_t H) {
  W = std::clamp(W, 0, MaxSide);
  H = std::clamp(H, 0, MaxSide);
  const int32_t KeptW = std::min(StoredW_, W), KeptH = std::min(StoredH_, H);
  const bool Eager = !Tiles_.empty() && uint64_t(W) * uint64_t(H) <= MaxEagerCells;
  const int32_t NewW = Eager ? W : KeptW, NewH = Eager ? H : KeptH;
  if (NewW != StoredW_ || NewH != StoredH_) {
    std::vector<uint16_t> Next(size_t(NewW) * size_t(NewH), FillTile);
    for (int32_t Y = 0; Y < KeptH; ++Y)
      std::copy_n(Tiles_.begin() + ptrdiff_t(size_t(Y) * size_t(StoredW_)), KeptW, Next.begin() + ptrdiff_t(size_t(Y) * size_t(NewW)));
    Tiles_ = std::move(Next);
    StoredW_ = NewW;
    StoredH_ = NewH;
  }
  if (Tiles_.empty()) StoredW_ = StoredH_ = 0;
  Width = W;
  Height = H;
}

int32_t TLcfMapLayer::TileAt(int32_t X, int32_t Y) const {
  X = Wrapped(X, Width, WrapX);
  Y = Wrapped(Y, Height, WrapY);
  if (X < 0 || Y < 0 || X >= Width || Y >= Height) return -1;
  return StoredTile(X, Y);
}

void TLcfMapLayer::StoreAll() {
  if (HoldsAllTiles() || CellCount() == 0) return;
  std::vector<uint16_t> All(size_t(CellCount()), FillTile);
  for (int32_t Y = 0; Y < StoredH_; ++Y)
    std::copy_n(Tiles_.begin() + ptrdiff_t(size_t(Y) * size_t(StoredW_)), StoredW_, All.begin() + ptrdiff_t(size_t(Y) * size_t(Width)));
  Tiles_ = std::move(All);
  StoredW_ = Width;
  StoredH_ = Height;
}

void TLcfMapLayer::SetTile(int32_t X, int32_t Y, uint16_t Tile) {
  if (X < 0 || Y < 0 || X >= Width || Y >= Height) return;
  StoreAll();
  Tiles_[size_t(Y) * size_t(Width) + size_t(X)] = Tile;
}

void TLcfMapLayer::SetTiles(std::span<const uint8_t> LittleEndian) {
  if (LittleEndian.size() != CellCount() * 2) return;
  Tiles_.resize(size_t(CellCount()));
  // An empty layer has no buffer at all; memcpy must not be handed its null pointer.
  if (!LittleEndian.empty()) std::memcpy(Tiles_.data(), LittleEndian.data(), LittleEndian.size());
  StoredW_ = Width;
  StoredH_ = Height;
  if (Tiles_.empty()) StoredW_ = StoredH_ = 0;
}

TBytes TLcfMapLayer::Encode() const {
  TBytes Out(size_t(CellCount()) * 2);
  if (HoldsAllTiles()) {
    if (!Out.empty()) std::memcpy(Out.data(), Tiles_.data(), Out.size());
    return Out;
  }
  for (int32_t Y = 0; Y < Height; ++Y)
    for (int32_t X = 0; X < Width; ++X) {
      const uint16_t T = StoredTile(X, Y);
      const size_t I = (size_t(Y) * size_t(Width) + size_t(X)) * 2;
      Out[I] = uint8_t(T);
      Out[I + 1] = uint8_t(T >> 8);
    }
  return Out;
}

TBytes TLcfMapLayer::Encode(int32_t W, int32_t H) const {
  if (W == Width && H == Height) return Encode();
  TLcfMapLayer Sized(*this);
  Sized.Resize(W, H);
  return Sized.Encode();
}

// ---- The map unit ---------------------------------------------------------------------------

namespace {

using F = TFieldMaker<TLcfMap>;

// Chunks 71 and 72: the layer takes the size read so far and the tiles only from a chunk of
// exactly Width x Height x 2 bytes; any other chunk leaves it filled.
template <TLcfMapLayer TLcfMap::*Layer>
constexpr TFieldDesc LayerField(uint32_t Id, std::string_view Name) {
  TFieldDesc D = F::Base(Id, Name, EFieldKind::VarBytes);
  D.Format = EDataFormat::UInt16;
  D.Read = [](TCatalogBaseItem& B, TByteReader& In, const TFieldDesc&) {
    TLcfMap& Map = static_cast<TLcfMap&>(B);
    TLcfMapLayer& L = Map.*Layer;
    L.Resize(Map.Width, Map.Height);
    if (In.Remaining() == L.CellCount() * 2) L.SetTiles(In.Rest());
  };
  // Always written, at the size the map states, even when the layer holds only its fill: a
  // reader of the file must not have to guess the tiles of a chunk that is not there.
  D.Write = [](const TCatalogBaseItem& B, const TFieldDesc& D, TByteWriter& Out) {
    const TLcfMap& Map = static_cast<const TLcfMap&>(B);
    CatalogDetail::WriteRawChunk(Out, D.Id, (Map.*Layer).Encode(Map.Width, Map.Height));
  };
  D.Clear = [](TCatalogBaseItem& B, const TFieldDesc&) { (static_cast<TLcfMap&>(B).*Layer).Reset(); };
  D.Swap = [](TCatalogBaseItem& A, TCatalogBaseItem& B) {
    (static_cast<TLcfMap&>(A).*Layer).Swap(static_cast<TLcfMap&>(B).*Layer);
  };
  return D;
}

// Chunks 2 and 3: a side below 0 or above the cap is a damaged file, refused as it is read, so
// no layer is ever sized from it.
template <int32_t TLcfMap::*Side>
constexpr TFieldDesc SideField(uint32_t Id, std::string_view Name, int32_t Default) {
  TFieldDesc D = F::Int<Side>(Id, Name, Default);
  D.Read = [](TCatalogBaseItem& B, TByteReader& In, const TFieldDesc&) {
    const int32_t V = In.BerWithinPayload();
    if (V < 0 || V > TLcfMapLayer::MaxSide) In.Fail();
    static_cast<TLcfMap&>(B).*Side = V;
  };
  return D;
}

using M = TLcfMap;
constexpr TFieldDesc MapFields[] = {
    F::Int<&M::ChipSetId>(1, "ChipSetId", 1),
    SideField<&M::Width>(2, "Width", NewMapWidth),
    SideField<&M::Height>(3, "Height", NewMapHeight),
    F::Fixed<&M::ScrollType>(11, "ScrollType"),
    F::Flag<&M::PanoramaUsed>(31, "PanoramaUsed"),
    F::Text<&M::PanoramaName>(32, "PanoramaName").OmitEmpty(),
    F::Flag<&M::PanoramaScrollX>(33, "PanoramaScrollX"),
    F::Flag<&M::PanoramaScrollY>(34, "PanoramaScrollY"),
    F::Flag<&M::PanoramaAutoX>(35, "PanoramaAutoX"),
    F::Int<&M::PanoramaSpeedX>(36, "PanoramaSpeedX"),
    F::Flag<&M::PanoramaAutoY>(37, "PanoramaAutoY"),
    F::Int<&M::PanoramaSpeedY>(38, "PanoramaSpeedY"),
    LayerField<&M::LowerLayer>(71, "LowerLayer"),
    LayerField<&M::UpperLayer>(72, "UpperLayer"),
    F::List<&M::Events>(81, "Events"),
    F::Int<&M::SaveCount>(91, "SaveCount"),
};
static_assert(AscendingIds(MapFields));

}  // namespace

const TRecordSchema TLcfMap::Fields{"TLcfMap", MapFields};
const TFileSchema TLcfMap::File{TLcfBaseMapUnit::Header, &TLcfMap::Fields, false};

std::string MapFileName(int32_t MapId) {
  char Name[32];
  std::snprintf(Name, sizeof Name, "data\\%.4d.M", MapId);
  return Name;
}

void TLcfBaseMapUnit::Load(const TGameFolder& Game, int32_t MapId) {
  const std::string Relative = MapFileName(MapId);
  const auto Path = Game.FindGameFile(Relative);
  if (!Path) throw EFileError(Game.ExpectedPath(Relative));
  LoadFromFile(*Path);
  SetId(MapId);
}

TLcfMap::TLcfMap(int32_t MapId) {
  TLcfMap::Clear();
  SetId(MapId);
}

void TLcfMap::Clear() {
  TLcfBaseMapUnit::Clear();
  SetScrollType(ScrollType);
  ChipSet = nullptr;
}

void TLcfMap::LoadFromStream(TByteReader& Stream) {
  TLcfBaseMapUnit::LoadFromStream(Stream);
  // Both layers end with the map's size whatever order the chunks came in, and a map whose
  // layer chunk is absent is filled, not left at the size of a new map.
  LowerLayer.Resize(Width, Height);
  UpperLayer.Resize(Width, Height);
}

void TLcfMap::LoadFromFile(const std::string& FileName) { LoadFromBytes(ReadWholeFile(FileName)); }

void TLcfMap::LoadFromBytes(std::span<const uint8_t> Data) { LoadGameFile(*this, Data); }

TBytes TLcfMap::SaveToBytes() const { return SaveGameFile(*this); }

std::unique_ptr<TLcfMap> TLcfMap::MakeFresh() const {
  auto Fresh = std::make_unique<TLcfMap>(Id);
  Fresh->ChipSets = ChipSets;
  return Fresh;
}

void TLcfMap::ReadBody(TByteReader& In) {
  LoadFromStream(In);
  SetScrollType(ScrollType);
  if (ChipSets) ChipSet = &ChipSets->ItemById(ChipSetId);
}

void TLcfMap::TakeContents(TLcfMap& Loaded) {
  SwapFields(*this, Loaded);
  std::swap(ChipSet, Loaded.ChipSet);
}

void TLcfMap::SetScrollType(uint8_t Value) {
  ScrollType = Value;
  LowerLayer.WrapX = UpperLayer.WrapX = LoopsX();
  LowerLayer.WrapY = UpperLayer.WrapY = LoopsY();
}

void TLcfMap::SetSize(int32_t W, int32_t H) {
  LowerLayer.Resize(W, H);
  UpperLayer.Resize(W, H);
  Width = LowerLayer.Width;
  Height = LowerLayer.Height;
}

std::vector<std::string> TLcfMap::CharSetNames() const {
  std::vector<std::string> Names;
  for (size_t E = 0; E < Events.Count(); ++E) {
    const TLcfEventPage& Pages = Events.Items(E)->Pages;
    for (size_t P = 0; P < Pages.Count(); ++P)
      if (!Pages.Items(P)->CharSetName.empty()) Names.push_back(Pages.Items(P)->CharSetName);
  }
  return Names;
}
