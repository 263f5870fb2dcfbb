#include "windows/LW_SaveFile.h"

#include <string>

#include "graphics/GR_Face.h"
#include "graphics/GR_Font.h"
#include "graphics/PrismBoard.h"

namespace {

constexpr int32_t NormalColor = 0, SystemColor = 1, DisabledColor = 3;
constexpr char NarrowSpace = '\x01';
constexpr int32_t CharWidth = 6, NarrowSpaceWidth = 3;
// The window's frame leaves this much on each side.
constexpr int32_t Border = 8;

// Where the lines of a used slot go, and the colours they take.
struct TSummaryLine {
  int32_t X, Y, Color;
};
constexpr TSummaryLine NameLine{8, 24, NormalColor};
constexpr TSummaryLine LevelLabel{8, 40, SystemColor}, LevelValue{20, 40, NormalColor};
constexpr TSummaryLine HpLabel{50, 40, SystemColor}, HpValue{62, 40, NormalColor};

// The longest head of Text that fits Width pixels, ending on a whole character.
std::string_view FittingHead(std::string_view Text, int32_t Width) {
  int32_t Used = 0;
  size_t End = 0;
  while (End < Text.size()) {
    const uint8_t Byte = uint8_t(Text[End]);
    const size_t Bytes = IsLeadByte(Byte) && End + 1 < Text.size() ? 2 : 1;
    const int32_t Cells = Byte == uint8_t(NarrowSpace) ? NarrowSpaceWidth : CharWidth * int32_t(Bytes);
    if (Used + Cells > Width) break;
    Used += Cells;
    End += Bytes;
  }
  return Text.substr(0, End);
}

}  // namespace

TLcfSaveFileWindow::TLcfSaveFileWindow(const TWindowContext& Context, const TSaveSlots& Slots,
                                       const TGameFolder& Folder, const TLcfVocabulary& Terms)
    : TLcfWindow(Context), Slots_(Slots), Folder_(Folder), Terms_(Terms) {
  for (TPrismSheet& Face : Faces) {
    Face.SetSize(FaceSize, FaceSize);
    Face.Transparent = true;
  }
}

void TLcfSaveFileWindow::Refresh(int32_t NewSlot, bool SaveMode) {
  Slot = NewSlot;
  SaveMode_ = SaveMode;
  ReadSlot();
  Setup(0, 0, WindowWidth, WindowHeight, false);
  SetItemCount(1);
  // The cursor covers the label and its number: the label, a narrow space and two digits.
  SetItemWidth(int32_t(Terms_.SaveFileLabel.size()) * CharWidth + NarrowSpaceWidth + 2 * CharWidth);
  Refresh();
}

void TLcfSaveFileWindow::ReadSlot() {
  // A header that could not be read whole may hold part of a damaged file: it counts as none.
  if (!Slots_.ReadHeader(Slot, Header_)) Header_.Clear();
  SaveTime = Header_.SaveTime;
  for (TPrismSheet& Face : Faces) Face.Clear();
  if (!Used()) return;
  for (int32_t Member = 0; Member < FaceCount; ++Member) LoadFace(Member);
}

void TLcfSaveFileWindow::LoadFace(int32_t Member) {
  // A missing or unreadable picture leaves the place empty: the list shows what it can.
  LoadFaceCell(Faces[size_t(Member)], Folder_, Header_.FaceOf(Member), Header_.FaceIndexOf(Member));
}

void TLcfSaveFileWindow::Refresh() {
  TLcfWindow::Refresh();
  if (!Used()) return;
  DrawLine(NameLine.X, NameLine.Y, Header_.LeaderName, NameLine.Color);
  DrawLine(LevelLabel.X, LevelLabel.Y, Terms_.LevelShort, LevelLabel.Color);
  DrawLine(LevelValue.X, LevelValue.Y, FormatNumber("%2d", Header_.LeaderLevel), LevelValue.Color);
  DrawLine(HpLabel.X, HpLabel.Y, Terms_.HpShort, HpLabel.Color);
  DrawLine(HpValue.X, HpValue.Y, FormatNumber("%3d", Header_.LeaderHp), HpValue.Color);
}

void TLcfSaveFileWindow::DrawItem(int32_t X, int32_t Y, int32_t) {
  const std::string Label = Terms_.SaveFileLabel + NarrowSpace + FormatNumber("%2d", Slot);
  DrawLine(X, Y, Label, Used() || SaveMode_ ? NormalColor : DisabledColor);
}

void TLcfSaveFileWindow::DrawLine(int32_t X, int32_t Y, std::string_view Text, int32_t Color) {
  DrawText(X, Y, FittingHead(Text, Width() - Border - X), Color, true);
}

void TLcfSaveFileWindow::Draw() {
  if (!Exists()) return;
  TLcfWindow::Draw();
  for (int32_t Member = 0; Member < FaceCount; ++Member) {
    TPrismSheet& Face = Faces[size_t(Member)];
    Context_.Board.Draw(X() + FaceLeft + FaceStep * Member, Y() + FaceTop, Face.GetBounds(), Face);
  }
}
