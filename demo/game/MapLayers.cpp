/*
 * Turns a map's Lower and Upper text layers into flat arrays of tile ids. DrawLayers checks the
 * map size and builds a TLayerDrawing for each layer. Its constructor parses the Legend (one
 * character to a plain tile id or an auto-tile kind) and checks every row's length and characters,
 * and Tiles then walks the cells row by row. Auto-tiles get their shape from which of their eight
 * neighbours join them, through AutoTileShape and the ShapeGroups table. Bad input throws
 * runtime_error naming the layer, row and column.
 */
#include "MapLayers.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TJson = nlohmann::ordered_json;

// This order indexes TNeighbours and TileAt's Dx/Dy tables, so all three must stay in step.
enum ENeighbour { N, NE, E, SE, S, SW, W, NW };

// By the sides whose neighbour does not join (bit 1 N, 2 E, 4 S, 8 W): the first shape of the
// group and the diagonals whose inner corner shows when they do not join (each adds 1, 2, ...).
struct TShapeGroup {
  int32_t First;
  // The order of the list sets the bit weights: the first corner adds 1, the second 2, and so on.
  std::vector<ENeighbour> InnerCorners;
};
// Indexed by the open-sides mask. Example: with only N open (mask 1), the shape is 20, plus 1 if
// SE does not join and 2 if SW does not, giving 20 to 23.
const TShapeGroup ShapeGroups[16] = {
    {0, {NW, NE, SE, SW}},  // every side joins
    {20, {SE, SW}},         // N
    {24, {SW, NW}},         // E
    {36, {SW}},             // N E
    {28, {NW, NE}},         // S
    {33, {}},               // N S
    {38, {NW}},             // E S
    {45, {}},               // N E S
    {16, {NE, SE}},         // W
    {34, {SE}},             // N W
    {32, {}},               // E W
    {42, {}},               // N E W
    {40, {NE}},             // S W
    {43, {}},               // N S W
    {44, {}},               // E S W
    {46, {}},               // all sides
};

enum class EAutoKind { None, Water, Animated, Terrain };

struct TLegendTile {
  EAutoKind Kind = EAutoKind::None;
  int32_t Id = 0;  // the plain tile, or the auto-tile's kind number
};

// Exclusive upper bounds for the K in "water K", "animated K" and "terrain K".
constexpr int32_t WaterKinds = 3, AnimatedKinds = 3, TerrainKinds = 12;

TLegendTile ParseLegendValue(const TJson& Value, const std::string& Char) {
  if (Value.is_number_integer()) {
    const int64_t Id = Value.get<int64_t>();
    // A plain tile id must fit in 0 to 0xFFFF.
    if (Id < 0 || Id > 0xFFFF) throw std::runtime_error("legend \"" + Char + "\": tile id out of range");
    return {EAutoKind::None, int32_t(Id)};
  }
  if (!Value.is_string()) throw std::runtime_error("legend \"" + Char + "\": expected a tile id or \"water K\"");
  static const std::map<std::string, std::pair<EAutoKind, int32_t>> Kinds = {
      {"water", {EAutoKind::Water, WaterKinds}},
      {"animated", {EAutoKind::Animated, AnimatedKinds}},
      {"terrain", {EAutoKind::Terrain, TerrainKinds}},
  };
  const std::string Text = Value.get<std::string>();
  // The text splits at its first space: "terrain 3" gives kind Terrain and number 3. With no
  // space, the whole text is looked up and then rejected.
  const size_t Space = Text.find(' ');
  const auto It = Kinds.find(Text.substr(0, Space));
  if (It == Kinds.end() || Space == std::string::npos)
    throw std::runtime_error("legend \"" + Char + "\": expected \"water K\", \"animated K\" or \"terrain K\"");
  // std::stoi reads leading digits and ignores what follows them, so "water 1x" is read as 1.
  const int32_t Number = std::stoi(Text.substr(Space + 1));
  if (Number < 0 || Number >= It->second.second) throw std::runtime_error("legend \"" + Char + "\": no such kind");
  return {It->second.first, Number};
}

class TLayerDrawing {
 public:
  TLayerDrawing(const TJson& Layer, const std::string& Name, int32_t Width, int32_t Height)
      : Name_(Name), Width_(Width), Height_(Height) {
    if (!Layer.is_object() || !Layer.contains("Legend") || !Layer.contains("Rows"))
      throw std::runtime_error(Name + ": expected \"Legend\" and \"Rows\"");
    for (const auto& [Char, Value] : Layer["Legend"].items()) {
      if (Char.size() != 1) throw std::runtime_error(Name + " legend: \"" + Char + "\" is not one character");
      Legend_[Char[0]] = ParseLegendValue(Value, Char);
    }
    const TJson& RowList = Layer["Rows"];
    // There must be exactly Height rows, each of exactly Width characters.
    if (!RowList.is_array() || RowList.size() != size_t(Height))
      throw std::runtime_error(Name + ": expected " + std::to_string(Height) + " rows");
    for (size_t Y = 0; Y < RowList.size(); ++Y) {
      const std::string Row = RowList[Y].get<std::string>();
      if (Row.size() != size_t(Width))
        throw std::runtime_error(Name + " row " + std::to_string(Y) + ": expected " + std::to_string(Width) + " characters");
      // Every character must be in the legend, so CellAt's Legend_.at never fails later on.
      for (size_t X = 0; X < Row.size(); ++X)
        if (!Legend_.contains(Row[X]))
          throw std::runtime_error(Name + " row " + std::to_string(Y) + " column " + std::to_string(X) + ": \"" +
                                   std::string(1, Row[X]) + "\" is not in the legend");
      Rows_.push_back(Row);
    }
  }

  // Row-major order: cell (X, Y) ends up at index Y × Width + X.
  TJson Tiles() const {
    TJson Out = TJson::array();
    for (int32_t Y = 0; Y < Height_; ++Y)
      for (int32_t X = 0; X < Width_; ++X) Out.push_back(TileAt(X, Y));
    return Out;
  }

 private:
  // Cells outside the map have no value, which Joins treats as joining.
  std::optional<TLegendTile> CellAt(int32_t X, int32_t Y) const {
    if (X < 0 || Y < 0 || X >= Width_ || Y >= Height_) return std::nullopt;
    return Legend_.at(Rows_[size_t(Y)][size_t(X)]);
  }

  // Water joins any water, so that a canal meets the lake without a shore between them; a
  // terrain joins only itself. Beyond the map's edge everything joins.
  bool Joins(const TLegendTile& Cell, int32_t X, int32_t Y) const {
    const auto Other = CellAt(X, Y);
    if (!Other) return true;
    if (Cell.Kind == EAutoKind::Water) return Other->Kind == EAutoKind::Water;
    // Terrain and animated tiles join only a cell with the same kind and number; plain tiles join
    // only the same id.
    return Other->Kind == Cell.Kind && Other->Id == Cell.Id;
  }

  int32_t TileAt(int32_t X, int32_t Y) const {
    // Tiles passes only cells inside the map, so CellAt always has a value here.
    const TLegendTile Cell = *CellAt(X, Y);
    static constexpr int32_t Dx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, Dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    TNeighbours Joined{};
    // Neighbours are gathered for every cell, but only water and terrain tiles use them.
    for (int I = 0; I < 8; ++I) Joined[size_t(I)] = Joins(Cell, X + Dx[I], Y + Dy[I]);
    switch (Cell.Kind) {
      case EAutoKind::None:
        return Cell.Id;
      case EAutoKind::Water:
        // Water K's tiles are K × 1000 plus the shape, so water 2 with shape 20 gives 2020.
        return Cell.Id * 1000 + AutoTileShape(Joined);
      case EAutoKind::Animated:
        // Animated tiles ignore their neighbours: 3000, 3050 or 3100.
        return 3000 + Cell.Id * 50;
      case EAutoKind::Terrain:
        // Terrain K gives 4000 + K × 50 + shape; shapes run from 0 to 46, so terrain 11 spans 4550
        // to 4596.
        return 4000 + Cell.Id * 50 + AutoTileShape(Joined);
    }
    return Cell.Id;
  }

  std::string Name_;
  int32_t Width_, Height_;
  std::map<char, TLegendTile> Legend_;
  std::vector<std::string> Rows_;
};

}  // namespace

int32_t AutoTileShape(const TNeighbours& Joined) {
  // One bit per side that does not join: N 1, E 2, S 4, W 8. If only the north and east neighbours
  // differ, the mask is 3, which selects group {36, {SW}}, so the shape is 36 or 37.
  const int Open = (Joined[N] ? 0 : 1) | (Joined[E] ? 0 : 2) | (Joined[S] ? 0 : 4) | (Joined[W] ? 0 : 8);
  const TShapeGroup& Group = ShapeGroups[Open];
  int32_t Shape = Group.First;
  for (size_t I = 0; I < Group.InnerCorners.size(); ++I)
    if (!Joined[Group.InnerCorners[I]]) Shape += int32_t(1) << I;
  return Shape;
}

std::pair<TJson, TJson> DrawLayers(const TJson& Layers, int32_t Width, int32_t Height) {
  // Width and Height must already be known and positive.
  if (Width <= 0 || Height <= 0) throw std::runtime_error("Layers: the map needs \"Width\" and \"Height\" before them");
  if (!Layers.is_object() || !Layers.contains("Lower") || !Layers.contains("Upper"))
    throw std::runtime_error("Layers: expected \"Lower\" and \"Upper\"");
  // Lower comes first in the pair and Upper second; each layer is checked and converted on its
  // own.
  return {TLayerDrawing(Layers["Lower"], "Lower", Width, Height).Tiles(),
          TLayerDrawing(Layers["Upper"], "Upper", Width, Height).Tiles()};
}
