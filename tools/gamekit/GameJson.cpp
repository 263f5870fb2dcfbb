/*
 * Converts the game's binary chunk files into a JSON document and back, so that building an
 * unedited dump gives the same bytes. DumpFile reads the header string, picks the schema that
 * matches it, and walks the body with TDumper. Each chunk becomes a named field. Anything that
 * would not rebuild byte for byte is kept as hex: "$raw" values, "$head" framing, "bytes" text and
 * "#<id>" keys. BuildFile runs the other way with TBuilder, writing the header, the body and any
 * trailer in that order. TDumper tests every readable value by building it again with its own
 * TBuilder, so a change to one class has to be matched in the other.
 */
#include "GameJson.h"

#include "platform/TextCodec.h"
#include "database/LD_DataBase.h"
#include "database/LD_Event.h"
#include "maps/LD_Map.h"
#include "maps/LD_MapTree.h"
#include "state/SaveData.h"

#include <map>
#include <optional>

namespace {

// The file types gamekit reads; saves join as they are written.
const TFileSchema* const KnownFiles[] = {&TLcfDataBase::File, &TLcfMapTree::File, &TLcfMap::File, &TLcfgSaveData::File};

// The map tree's body is no record: its item list, the tree order (a count and map ids), one
// more integer and the start-position record, one after the other.
// Bytes per entry of a data chunk, for the count chunk beside it: a count of 16-bit values
// states half the chunk's size.
size_t ElementSize(const TFieldDesc& Data) {
  // Only UInt16 and Int32 widen. Every other format, Hex and Script included, counts one entry per
  // byte. For example, a 12-byte Int32 chunk pairs with a count of 3.
  switch (Data.Format) {
    case EDataFormat::UInt16:
      return 2;
    case EDataFormat::Int32:
      return 4;
    default:
      return 1;
  }
}

// The test compares the schema's address, so only the map tree's own schema object matches. Both
// dumping and building take a separate path when it holds.
bool IsMapTree(const TFileSchema* Schema) { return Schema == &TLcfMapTree::File; }
constexpr std::string_view TreeMapsKey = "Maps", TreeOrderKey = "TreeOrder", TreeReservedKey = "Reserved",
                           TreeStartKey = "StartingPoint";

// Marks a value kept as hex bytes. Only an object whose single member is this key counts as raw.
constexpr std::string_view RawKey = "$raw";
// Holds a chunk's original id and size bytes when they were not written in their shortest form.
constexpr std::string_view HeadKey = "$head";
// Holds a list item's id. List writes it before the item's record, so Record skips it.
constexpr std::string_view IdKey = "@id";

// Views the string's bytes without copying them, for the text that script and route decoding keep
// in std::string members.
std::span<const uint8_t> AsSpan(const std::string& S) { return {reinterpret_cast<const uint8_t*>(S.data()), S.size()}; }

// The bytes TByteWriter::Ber writes for Value. The dumper compares read framing with these to tell
// whether a number was written in its shortest form.
TBytes Canonical(uint32_t Value) {
  TByteWriter W;
  W.Ber(Value);
  return W.Take();
}

// Equal only when both the lengths and the contents match.
bool SameBytes(std::span<const uint8_t> A, std::span<const uint8_t> B) { return std::equal(A.begin(), A.end(), B.begin(), B.end()); }

// Several chunks of one id in a record get keys Name, Name~2, Name~3...
std::string UniqueKey(const TJson& Object, const std::string& Key) {
  // The loop always ends, because the object holds only a finite number of keys.
  if (!Object.contains(Key)) return Key;
  for (int N = 2;; ++N) {
    std::string Candidate = Key + "~" + std::to_string(N);
    if (!Object.contains(Candidate)) return Candidate;
  }
}

// Cuts the key at the first '~', so "Name~2" looks up field "Name". A key without '~' comes back
// whole, since find returns npos.
std::string_view BaseKey(std::string_view Key) { return Key.substr(0, Key.find('~')); }

TJson RawValue(std::span<const uint8_t> Bytes) {
  TJson J = TJson::object();
  J[std::string(RawKey)] = ToHex(Bytes);
  return J;
}

bool IsRaw(const TJson& V) { return V.is_object() && V.size() == 1 && V.contains(std::string(RawKey)); }

// ---- Building ---------------------------------------------------------------------------------

class TBuilder {
 public:
  explicit TBuilder(std::string CodePage) : CodePage(std::move(CodePage)) {}

  // Writes each field as id, size and payload, in the order Object.items() yields them. Terminated
  // adds the closing 0 that ends records which do not run to the end of the data.
  void Record(const TJson& Object, const TRecordSchema& Schema, TByteWriter& Out, bool Terminated) {
    // Raw bytes go out verbatim, with any terminator they hold, so Terminated is not applied again
    // here.
    if (IsRaw(Object)) {
      Out.Bytes(FromHex(Object[std::string(RawKey)].get<std::string>()));
      return;
    }
    Expect(Object.is_object(), "an object of fields");
    for (const auto& [Key, Value] : Object.items()) {
      if (Key == IdKey) continue;
      Scope S(Path, Key);
      const std::string_view Name = BaseKey(Key);
      // A wrapped chunk writes its stored id and size bytes unchanged, then the payload. The size
      // is not recomputed, so an edited payload must keep its length.
      if (Value.is_object() && Value.contains(std::string(HeadKey))) {
        Out.Bytes(FromHex(Str(Value[std::string(HeadKey)])));
        Out.Bytes(Payload(Value.at("value"), Schema, Name));
        continue;
      }
      // "auto" derives a count or size chunk from its data chunk. Every other chunk is framed with
      // the shortest id and size.
      const TBytes P = Value == "auto" ? AutoSize(Object, Schema, Name) : Payload(Value, Schema, Name);
      Out.Ber(ChunkId(Schema, Name));
      Out.Ber(uint32_t(P.size()));
      Out.Bytes(P);
    }
    if (Terminated) Out.Ber(0);
  }

  // Writes the parts in the fixed order TDumper::MapTree reads them: the item list, the order
  // count with its ids, the reserved integer, then the terminated start record.
  void MapTree(const TJson& Body, TByteWriter& Out) {
    if (IsRaw(Body)) {
      Out.Bytes(FromHex(Str(Body[std::string(RawKey)])));
      return;
    }
    Expect(Body.is_object(), "an object with the map tree's parts");
    {
      Scope S(Path, std::string(TreeMapsKey));
      List(Member(Body, TreeMapsKey), TLcfMapTreeItem::Fields, Out);
    }
    {
      Scope S(Path, std::string(TreeOrderKey));
      const TJson& Order = Member(Body, TreeOrderKey);
      Expect(Order.is_array(), "an array of map ids");
      // The count comes from the array's length, so it cannot disagree with the ids that follow.
      Out.Ber(uint32_t(Order.size()));
      for (const TJson& Id : Order) Out.BerInt(Int(Id));
    }
    {
      Scope S(Path, std::string(TreeReservedKey));
      Out.BerInt(Int(Member(Body, TreeReservedKey)));
    }
    Scope S(Path, std::string(TreeStartKey));
    Record(Member(Body, TreeStartKey), TLcfMapStartPosition::Fields, Out, true);
  }

  // A missing key fails with the message "expected \"<key>\"" at the current path.
  const TJson& Member(const TJson& Object, std::string_view Key) {
    const auto It = Object.find(std::string(Key));
    if (It == Object.end()) Fail("\"" + std::string(Key) + "\"");
    return *It;
  }

  // The size of the data chunk that follows a derived size or count chunk.
  TBytes AutoSize(const TJson& Object, const TRecordSchema& Schema, std::string_view Name) {
    // Only a Derived field whose next id is a data field qualifies. For example, an Int32 data
    // chunk that builds to 12 bytes gives 3, written as a compressed integer.
    const TFieldDesc* D = Schema.FindByName(Name);
    const TFieldDesc* Data = D && D->Derived ? Schema.Find(D->Id + 1) : nullptr;
    Expect(Data && Object.contains(std::string(Data->Name)), "a number (\"auto\" needs the data chunk beside it)");
    const TJson& DataValue = Object[std::string(Data->Name)];
    // For a wrapped data chunk, the payload under "value" is measured and its stored head is
    // ignored.
    const bool Wrapped = DataValue.is_object() && DataValue.contains(std::string(HeadKey));
    const size_t Size = Payload(Wrapped ? DataValue.at("value") : DataValue, Schema, Data->Name).size() / ElementSize(*Data);
    TByteWriter W;
    W.BerInt(int32_t(Size));
    return W.Take();
  }

  // Writes the item count, then for each item its @id and its terminated record, the same layout
  // TDumper::List reads.
  void List(const TJson& Array, const TRecordSchema& Item, TByteWriter& Out) {
    Expect(Array.is_array(), "an array of items");
    Out.Ber(uint32_t(Array.size()));
    for (size_t I = 0; I < Array.size(); ++I) {
      Scope S(Path, "[" + std::to_string(I) + "]");
      const TJson& Element = Array[I];
      Expect(Element.is_object() && Element.contains(std::string(IdKey)), "an item with \"@id\"");
      Out.BerInt(Int(Element[std::string(IdKey)]));
      Record(Element, Item, Out, true);
    }
  }

  // Keys starting with "#" are unknown chunks held as hex strings. Any other name that the schema
  // lacks fails.
  TBytes Payload(const TJson& V, const TRecordSchema& Schema, std::string_view Name) {
    if (IsRaw(V)) return FromHex(Str(V[std::string(RawKey)]));
    const TFieldDesc* D = Name.starts_with("#") ? nullptr : Schema.FindByName(Name);
    if (!D) {
      Expect(Name.starts_with("#"), "a field of " + std::string(Schema.Name));
      return FromHex(Str(V));
    }
    return Value(V, *D);
  }

  // Encodes a JSON value by the field's kind. It is the inverse of TDumper::Readable, and TDumper
  // calls it to check each readable value.
  TBytes Value(const TJson& V, const TFieldDesc& D) {
    TByteWriter W;
    switch (D.Kind) {
      case EFieldKind::Integer:
        W.BerInt(Int(V));
        break;
      case EFieldKind::Byte:
        W.Byte(Byte(V));
        break;
      case EFieldKind::FixedBytes:
        // A one-byte FixedBytes field is a single number. Longer ones go through Bytes by their
        // format.
        if (D.Size == 1)
          W.Byte(Byte(V));
        else
          W.Bytes(Bytes(V, D.Format));
        break;
      case EFieldKind::VarBytes:
        W.Bytes(Bytes(V, D.Format));
        break;
      case EFieldKind::String:
        W.Bytes(Text(V));
        break;
      case EFieldKind::Double: {
        Expect(V.is_number(), "a number");
        const double X = V.get<double>();
        // Writes the double's 8 in-memory bytes, in host byte order, the same way Readable copies
        // them back.
        W.Bytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&X), 8));
        break;
      }
      case EFieldKind::Record:
        Record(V, *D.Nested, W, true);
        break;
      case EFieldKind::List:
        List(V, *D.Nested, W);
        break;
      // Fields of kind None are held only as hex.
      case EFieldKind::None:
        W.Bytes(FromHex(Str(V)));
        break;
    }
    return W.Take();
  }

  TBytes Bytes(const TJson& V, EDataFormat Format) {
    TByteWriter W;
    switch (Format) {
      case EDataFormat::Hex:
        return FromHex(Str(V));
      case EDataFormat::UInt8:
      case EDataFormat::UInt16:
      case EDataFormat::Int32: {
        Expect(V.is_array(), "an array of numbers");
        const int Width = Format == EDataFormat::UInt8 ? 1 : Format == EDataFormat::UInt16 ? 2 : 4;
        for (const TJson& E : V) {
          Expect(E.is_number_integer(), "an integer");
          const int64_t X = E.get<int64_t>();
          // Low byte first, keeping Width bytes of each value. For example, 258 as UInt16 writes
          // 02 01.
          for (int K = 0; K < Width; ++K) W.Byte(uint8_t(uint64_t(X) >> (8 * K)));
        }
        break;
      }
      case EDataFormat::Script:
        // Encodes through the script list's own encoder, so the bytes match what Decode reads in
        // TDumper::Script.
        ScriptFromJson(V).Encode(W);
        break;
      case EDataFormat::MoveRoute:
        RouteFromJson(V).Encode(W);
        break;
    }
    return W.Take();
  }

  // An object with "bytes" passes the raw text through unchanged. This is the form the dumper uses
  // for text that does not convert both ways. A plain string is converted from UTF-8 into the code
  // page.
  TBytes Text(const TJson& V) {
    if (V.is_object() && V.contains("bytes")) return FromHex(Str(V["bytes"]));
    Expect(V.is_string(), "a string");
    const auto Encoded = Utf8ToCodePage(V.get<std::string>(), CodePage);
    if (!Encoded) Fail("text that " + CodePage + " cannot hold");
    return TBytes(Encoded->begin(), Encoded->end());
  }
  std::string TextString(const TJson& V) {
    const TBytes B = Text(V);
    return std::string(B.begin(), B.end());
  }

  // A missing key defaults to 0, empty text or no params. These defaults match the keys that
  // TDumper::Script leaves out.
  TLcfEventScriptList ScriptFromJson(const TJson& V) {
    Expect(V.is_array(), "an array of commands");
    TLcfEventScriptList L;
    for (size_t I = 0; I < V.size(); ++I) {
      Scope S(Path, "[" + std::to_string(I) + "]");
      const TJson& C = V[I];
      Expect(C.is_object(), "a command object");
      TLcfEventScriptLine Line;
      Line.Code = Int(C.value("code", TJson(0)));
      Line.Indent = Int(C.value("indent", TJson(0)));
      Line.Text = TextString(C.value("text", TJson("")));
      for (const TJson& P : C.value("params", TJson::array())) Line.Params.push_back(Int(P));
      L.Add(std::move(Line));
    }
    return L;
  }

  // Every member is read whatever the code is. TDumper::Route writes only the members its code
  // uses, so the rest build as 0 or empty.
  TLcfMoveCommandList RouteFromJson(const TJson& V) {
    Expect(V.is_array(), "an array of move commands");
    TLcfMoveCommandList L;
    for (size_t I = 0; I < V.size(); ++I) {
      Scope S(Path, "[" + std::to_string(I) + "]");
      const TJson& C = V[I];
      Expect(C.is_object(), "a move command object");
      TLcfMoveRouteItem& M = L.Items.emplace_back();
      M.Code = Int(C.value("code", TJson(0)));
      M.IntParam = Int(C.value("switch", TJson(0)));
      M.SpriteName = TextString(C.value("sprite", TJson("")));
      M.SpriteIndex = Int(C.value("index", TJson(0)));
      M.SoundName = TextString(C.value("sound", TJson("")));
      M.Volume = Int(C.value("volume", TJson(0)));
      M.Tempo = Int(C.value("tempo", TJson(0)));
      M.Balance = Int(C.value("balance", TJson(0)));
    }
    return L;
  }

  uint32_t ChunkId(const TRecordSchema& Schema, std::string_view Name) {
    if (Name.starts_with("#")) {
      const std::string Digits(Name.substr(1));
      // Only decimal digits are allowed, ten at most, so stoull never throws for being out of
      // range.
      Expect(!Digits.empty() && Digits.find_first_not_of("0123456789") == std::string::npos && Digits.size() <= 10,
             "\"#<chunk id>\"");
      return uint32_t(std::stoull(Digits));
    }
    const TFieldDesc* D = Schema.FindByName(Name);
    if (!D) Fail("a field of " + std::string(Schema.Name));
    return D->Id;
  }

  // Accepts -2^31 up to 2^32-1 and keeps the low 32 bits. For example, 4294967295 gives -1, so
  // both signed and unsigned readings of the same bits build alike.
  int32_t Int(const TJson& V) {
    Expect(V.is_number_integer(), "an integer");
    const int64_t X = V.get<int64_t>();
    Expect(X >= INT32_MIN && X <= UINT32_MAX, "a 32-bit integer");
    return int32_t(uint32_t(X));
  }
  uint8_t Byte(const TJson& V) {
    Expect(V.is_number_integer() && V.get<int64_t>() >= 0 && V.get<int64_t>() <= 255, "a byte 0..255");
    return uint8_t(V.get<int64_t>());
  }
  std::string Str(const TJson& V) {
    Expect(V.is_string(), "a string");
    return V.get<std::string>();
  }

  void Expect(bool Condition, const std::string& What) {
    if (!Condition) Fail(What);
  }
  // Joins the path with dots, except before index parts. For example, body, Maps, [3], Name gives
  // "body.Maps[3].Name: expected …". An empty path reports "document".
  [[noreturn]] void Fail(const std::string& What) {
    std::string Where;
    for (const std::string& P : Path) Where += (P.starts_with("[") || Where.empty()) ? P : "." + P;
    throw EGamekitError((Where.empty() ? std::string("document") : Where) + ": expected " + What);
  }

  // Pushes a name for one scope and pops it in the destructor, so the path is restored even when
  // Fail throws.
  struct Scope {
    Scope(std::vector<std::string>& Path, std::string Name) : Path(Path) { Path.push_back(std::move(Name)); }
    ~Scope() { Path.pop_back(); }
    std::vector<std::string>& Path;
  };

  std::string CodePage;
  // The keys and indexes leading to the value being built. BuildFile pushes "body" on it directly.
  std::vector<std::string> Path;
};

// ---- Dumping ----------------------------------------------------------------------------------

class TDumper {
 public:
  // CodePage is declared before Builder, so it copies the parameter before Builder's initializer
  // moves it away.
  explicit TDumper(std::string CodePage) : CodePage(CodePage), Builder(std::move(CodePage)) {}

  // The chunks of a record in file order. Nothing when the record's own framing cannot be
  // shown (a long closing 0 or a missing one): its caller then keeps the bytes raw.
  std::optional<TJson> Record(TByteReader& In, const TRecordSchema& Schema, bool UntilEnd) {
    TJson Object = TJson::object();
    // Payload sizes of known, non-derived chunks by their JSON key, which AutoSizes checks counts
    // against.
    std::map<std::string, size_t> PayloadSizes;
    size_t Cursor = 0;
    for (;;) {
      // When UntilEnd is set, the record runs to the end of the data, with no terminator expected.
      if (UntilEnd && In.AtEnd()) return AutoSizes(std::move(Object), Schema, PayloadSizes);
      if (In.AtEnd()) return std::nullopt;
      const size_t Start = In.Position();
      const uint32_t Id = In.Ber();
      // A zero id ends the record only for terminated records. In UntilEnd mode it is read as a
      // chunk.
      if (Id == 0 && !UntilEnd) {
        // The terminator must be the single byte 0, since the builder writes it that way. A longer
        // form of 0 could not be rebuilt.
        if (In.Position() - Start != 1) return std::nullopt;
        return AutoSizes(std::move(Object), Schema, PayloadSizes);
      }
      if (In.AtEnd()) return std::nullopt;
      const uint32_t Size = In.Ber();
      // A size that runs past the data makes the whole record unshowable, so the caller keeps it
      // raw.
      if (Size > In.Remaining()) return std::nullopt;
      const size_t HeadEnd = In.Position();
      TByteReader Payload = In.Sub(Size);
      const TFieldDesc* D = Schema.Find(Id, Cursor);
      // An unknown id becomes a "#<id>" key whose payload is a hex string.
      const std::string Key = UniqueKey(Object, D ? std::string(D->Name) : "#" + std::to_string(Id));
      TJson Value = D ? Field(Payload.Rest(), *D) : TJson(ToHex(Payload.Rest()));
      TBytes Head = Canonical(Id);
      const TBytes SizeBytes = Canonical(Size);
      Head.insert(Head.end(), SizeBytes.begin(), SizeBytes.end());
      // Seeks back to copy the original framing bytes, then skips the payload, leaving the reader
      // just after this chunk.
      In.Seek(Start);
      const auto Original = In.Bytes(HeadEnd - Start);
      In.Skip(Size);
      if (D && !D->Derived) PayloadSizes[Key] = Size;
      // If the id or size was not written in its shortest form, the original framing goes under
      // "$head" so the builder writes it back.
      if (SameBytes(Head, Original)) {
        Object[Key] = std::move(Value);
      } else {
        TJson Wrapped = TJson::object();
        Wrapped[std::string(HeadKey)] = ToHex(Original);
        Wrapped["value"] = std::move(Value);
        Object[Key] = std::move(Wrapped);
      }
    }
  }

  // A size or count chunk that matches its data chunk (the next id) is shown as "auto", so
  // that an edited script or table builds with the right size.
  static TJson AutoSizes(TJson Object, const TRecordSchema& Schema, const std::map<std::string, size_t>& PayloadSizes) {
    // For example, a UInt16 data chunk of 10 bytes with a count of 5 gives 5*2 == 10, so the count
    // becomes "auto".
    for (auto& [Key, Value] : Object.items()) {
      const TFieldDesc* D = Schema.FindByName(Key);
      if (!D || !D->Derived || !Value.is_number_integer()) continue;
      const TFieldDesc* Data = Schema.Find(D->Id + 1);
      if (!Data) continue;
      const auto It = PayloadSizes.find(std::string(Data->Name));
      // Skipped when the data chunk occurs twice, because the builder's AutoSize would measure
      // only the first one.
      if (It == PayloadSizes.end() || Object.contains(std::string(Data->Name) + "~2")) continue;
      if (Value.get<int64_t>() * int64_t(ElementSize(*Data)) == int64_t(It->second)) Value = "auto";
    }
    return Object;
  }

  std::optional<TJson> List(TByteReader& In, const TRecordSchema& Item) {
    const size_t Start = In.Position();
    const uint32_t Count = In.Ber();
    // The count must be in its shortest form and at most half the remaining bytes, since each item
    // takes at least an id byte and a terminator byte. This rejects huge counts before the loop.
    if (In.Position() - Start != Canonical(Count).size() || Count > In.Remaining() / 2) return std::nullopt;
    TJson Array = TJson::array();
    for (uint32_t I = 0; I < Count; ++I) {
      const size_t IdStart = In.Position();
      const uint32_t Id = In.Ber();
      if (In.Position() - IdStart != Canonical(Id).size()) return std::nullopt;
      auto Fields = Record(In, Item, false);
      if (!Fields) return std::nullopt;
      TJson Element = TJson::object();
      // The id is stored as int32, so ids above INT32_MAX show as negative, and TBuilder::Int
      // turns them back into the same bits.
      Element[std::string(IdKey)] = int32_t(Id);
      for (auto& [K, V] : Fields->items()) Element[K] = std::move(V);
      Array.push_back(std::move(Element));
    }
    return Array;
  }

  // The map tree's body, or nothing when any part is framed in a way that cannot be shown.
  std::optional<TJson> MapTree(TByteReader& In) {
    // Any read past the end throws EReadError, and then the whole body falls back to raw bytes in
    // DumpFile.
    try {
      TJson Body = TJson::object();
      auto Maps = List(In, TLcfMapTreeItem::Fields);
      if (!Maps) return std::nullopt;
      Body[std::string(TreeMapsKey)] = std::move(*Maps);
      const auto N = CanonicalBer(In);
      // Each id takes at least one byte, so a count larger than the bytes left cannot be met.
      if (!N || *N > In.Remaining()) return std::nullopt;
      TJson Order = TJson::array();
      for (uint32_t I = 0; I < *N; ++I) {
        const auto Id = CanonicalBer(In);
        if (!Id) return std::nullopt;
        Order.push_back(int32_t(*Id));
      }
      Body[std::string(TreeOrderKey)] = std::move(Order);
      const auto Reserved = CanonicalBer(In);
      if (!Reserved) return std::nullopt;
      Body[std::string(TreeReservedKey)] = int32_t(*Reserved);
      auto Start = Record(In, TLcfMapStartPosition::Fields, false);
      if (!Start) return std::nullopt;
      Body[std::string(TreeStartKey)] = std::move(*Start);
      return Body;
    } catch (const EReadError&) {
      return std::nullopt;
    }
  }

  // A compressed integer written in its shortest form, or nothing.
  static std::optional<uint32_t> CanonicalBer(TByteReader& In) {
    const size_t Start = In.Position();
    const uint32_t Value = In.Ber();
    if (In.Position() - Start != Canonical(Value).size()) return std::nullopt;
    return Value;
  }

  // A field's payload, readable when that builds back to the same bytes, raw otherwise.
  TJson Field(std::span<const uint8_t> Payload, const TFieldDesc& D) {
    std::optional<TJson> Candidate;
    try {
      // Decoding may throw on a short payload. That counts as unreadable.
      Candidate = Readable(Payload, D);
    } catch (const EReadError&) {
      Candidate.reset();
    }
    if (Candidate) {
      try {
        // Builds the candidate again and keeps it only if it gives exactly the same bytes. A
        // mismatch or a build error leaves the payload raw.
        if (SameBytes(Builder.Value(*Candidate, D), Payload)) return *Candidate;
      } catch (const EGamekitError&) {
      }
    }
    return RawValue(Payload);
  }

  std::optional<TJson> Readable(std::span<const uint8_t> Payload, const TFieldDesc& D) {
    TByteReader In(Payload);
    switch (D.Kind) {
      case EFieldKind::Integer:
        return TJson(In.BerWithinPayload());
      case EFieldKind::Byte:
        // A Byte field must be exactly one byte long.
        return Payload.size() == 1 ? std::optional(TJson(Payload[0])) : std::nullopt;
      case EFieldKind::FixedBytes:
        // A FixedBytes payload must be exactly D.Size bytes.
        if (Payload.size() != D.Size) return std::nullopt;
        return D.Size == 1 ? std::optional(TJson(Payload[0])) : Bytes(Payload, D.Format);
      case EFieldKind::VarBytes:
        return Bytes(Payload, D.Format);
      case EFieldKind::String:
        return Text(Payload);
      case EFieldKind::Double: {
        if (Payload.size() != 8) return std::nullopt;
        double X;
        std::memcpy(&X, Payload.data(), 8);
        if (X != X || X - X != 0) return std::nullopt;  // NaN and infinities have no JSON form
        return TJson(X);
      }
      case EFieldKind::Record: {
        auto R = Record(In, *D.Nested, false);
        // A nested record or list must use up the whole payload. Leftover bytes make it
        // unreadable.
        return R && In.AtEnd() ? R : std::nullopt;
      }
      case EFieldKind::List: {
        auto L = List(In, *D.Nested);
        return L && In.AtEnd() ? L : std::nullopt;
      }
      case EFieldKind::None:
        return TJson(ToHex(Payload));
    }
    return std::nullopt;
  }

  std::optional<TJson> Bytes(std::span<const uint8_t> Payload, EDataFormat Format) {
    switch (Format) {
      case EDataFormat::Hex:
        return TJson(ToHex(Payload));
      case EDataFormat::UInt8:
      case EDataFormat::UInt16:
      case EDataFormat::Int32: {
        const size_t Width = Format == EDataFormat::UInt8 ? 1 : Format == EDataFormat::UInt16 ? 2 : 4;
        // A length that is not a multiple of the width becomes a hex string. The builder rejects a
        // string for these formats, so Field then keeps the payload raw.
        if (Payload.size() % Width) return TJson(ToHex(Payload));
        TJson A = TJson::array();
        for (size_t I = 0; I < Payload.size(); I += Width) {
          uint32_t X = 0;
          for (size_t K = 0; K < Width; ++K) X |= uint32_t(Payload[I + K]) << (8 * K);
          // Int32 values read as signed, for example ff ff ff ff gives -1. UInt8 and UInt16 values
          // read as unsigned.
          if (Width == 4)
            A.push_back(int32_t(X));
          else
            A.push_back(X);
        }
        return A;
      }
      case EDataFormat::Script:
        return Script(Payload);
      case EDataFormat::MoveRoute:
        return Route(Payload);
    }
    return std::nullopt;
  }

  TJson Script(std::span<const uint8_t> Payload) {
    TByteReader In(Payload);
    TLcfEventScriptList L;
    L.Decode(In);
    TJson A = TJson::array();
    for (const TLcfEventScriptLine& Line : L.Items) {
      TJson C = TJson::object();
      C["code"] = Line.Code;
      C["indent"] = Line.Indent;
      // Empty text and empty params are left out, and ScriptFromJson fills in the same defaults.
      if (!Line.Text.empty()) C["text"] = Text(AsSpan(Line.Text));
      if (!Line.Params.empty()) C["params"] = Line.Params;
      A.push_back(std::move(C));
    }
    return A;
  }

  TJson Route(std::span<const uint8_t> Payload) {
    TByteReader In(Payload);
    TLcfMoveCommandList L;
    L.Decode(In);
    TJson A = TJson::array();
    for (const TLcfMoveRouteItem& M : L.Items) {
      TJson C = TJson::object();
      C["code"] = M.Code;
      // Only the members that the code uses are shown. If a dropped member was not zero or empty,
      // Field's rebuild check fails and the payload stays raw.
      switch (M.Code) {
        case MoveSwitchOn:
        case MoveSwitchOff:
          C["switch"] = M.IntParam;
          break;
        case MoveChangeSprite:
          C["sprite"] = Text(AsSpan(M.SpriteName));
          C["index"] = M.SpriteIndex;
          break;
        case MovePlaySound:
          C["sound"] = Text(AsSpan(M.SoundName));
          C["volume"] = M.Volume;
          C["tempo"] = M.Tempo;
          C["balance"] = M.Balance;
          break;
        default:
          break;
      }
      A.push_back(std::move(C));
    }
    return A;
  }

  // Text in the code page as a JSON string when it converts both ways exactly, else its bytes.
  TJson Text(std::span<const uint8_t> Bytes) {
    const std::string_view S(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    if (const auto Utf8 = ReversibleUtf8(S, CodePage)) return TJson(*Utf8);
    TJson J = TJson::object();
    J["bytes"] = ToHex(Bytes);
    return J;
  }

  std::string CodePage;
  // Used only to build candidate values again for the round-trip check in Field.
  TBuilder Builder;
};

}  // namespace

// Lower-case, two digits per byte with the high nibble first. For example, {0x0a, 0xff} gives
// "0aff".
std::string ToHex(std::span<const uint8_t> Bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string S;
  S.reserve(Bytes.size() * 2);
  for (uint8_t B : Bytes) {
    S += Digits[B >> 4];
    S += Digits[B & 15];
  }
  return S;
}

// Accepts either case. An odd length or a character that is not a hex digit throws EGamekitError.
TBytes FromHex(std::string_view Hex) {
  auto Nibble = [](char C) -> int {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
  };
  if (Hex.size() % 2) throw EGamekitError("hex text of odd length");
  TBytes B(Hex.size() / 2);
  for (size_t I = 0; I < B.size(); ++I) {
    const int Hi = Nibble(Hex[2 * I]), Lo = Nibble(Hex[2 * I + 1]);
    if (Hi < 0 || Lo < 0) throw EGamekitError("a character that is no hex digit");
    B[I] = uint8_t(Hi * 16 + Lo);
  }
  return B;
}

// Needs an exact match with one of the schemas in KnownFiles. Otherwise it returns nullptr.
const TFileSchema* FindFileSchema(std::string_view Header) {
  for (const TFileSchema* F : KnownFiles)
    if (F->Header == Header) return F;
  return nullptr;
}

TJson DumpFile(std::span<const uint8_t> Data, const std::string& CodePage) {
  TByteReader In(Data);
  const std::string Header = In.BerString();
  const TFileSchema* Schema = FindFileSchema(Header);
  // An unknown header ends the dump with a read error at offset 0.
  if (!Schema) throw EReadError(0);
  TDumper Dumper(CodePage);
  TJson Doc = TJson::object();
  Doc["gamekit"] = 1;
  Doc["codepage"] = CodePage;
  const auto HeaderBytes = Data.first(In.Position());
  TByteWriter Canon;
  Canon.BerString(Header);
  // The header is kept as a plain string only when writing it again gives the same bytes.
  // Otherwise it is kept raw.
  if (SameBytes(Canon.Buffer(), HeaderBytes))
    Doc["header"] = Header;
  else
    Doc["header"] = RawValue(HeaderBytes);
  const size_t BodyStart = In.Position();
  // ChunksToEnd picks whether the body runs to the end of the data or stops at a 0 terminator.
  auto Body = IsMapTree(Schema) ? Dumper.MapTree(In) : Dumper.Record(In, *Schema->Body, Schema->ChunksToEnd);
  if (!Body) {
    // A body that cannot be shown is kept raw from its first byte, including anything after it.
    In.Seek(BodyStart);
    Body = RawValue(In.Rest());
  }
  Doc["body"] = std::move(*Body);
  // Bytes left after a terminated body are kept as the trailer, so they are written back.
  if (!In.AtEnd()) Doc["trailer"] = ToHex(In.Rest());
  return Doc;
}

TBytes BuildFile(const TJson& Document) {
  if (!Document.is_object() || !Document.contains("header") || !Document.contains("body"))
    throw EGamekitError("document: expected \"header\" and \"body\"");
  // The code page defaults to CP932 when the document gives none.
  TBuilder Builder(Document.value("codepage", std::string("CP932")));
  TByteWriter Out;
  const TJson& Header = Document["header"];
  std::string HeaderText;
  // A raw header is written verbatim, but its string is still decoded to choose the schema.
  if (IsRaw(Header)) {
    const TBytes B = FromHex(Builder.Str(Header[std::string(RawKey)]));
    TByteReader R(B);
    HeaderText = R.BerString();
    Out.Bytes(B);
  } else {
    HeaderText = Builder.Str(Header);
    Out.BerString(HeaderText);
  }
  const TFileSchema* Schema = FindFileSchema(HeaderText);
  if (!Schema) throw EGamekitError("header: expected a known file type, not \"" + HeaderText + "\"");
  // Prefixes every body error with "body".
  Builder.Path.push_back("body");
  if (IsMapTree(Schema))
    Builder.MapTree(Document["body"], Out);
  else
    Builder.Record(Document["body"], *Schema->Body, Out, !Schema->ChunksToEnd);
  Builder.Path.pop_back();
  if (Document.contains("trailer")) Out.Bytes(FromHex(Builder.Str(Document["trailer"])));
  return Out.Take();
}
