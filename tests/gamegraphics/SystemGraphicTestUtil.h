// A synthetic system image with a distinct index in every area, written as a PNG into a
// scratch game folder, and the system graphic loaded from it.
//
// Indices: background pixel (x, y) is 64 + (y / 4) * 8 + x / 4; frame piece (px, py) of the
// frame block is 16 + 4 py + px, of cursor frame f 32 + 16 f + 4 py + px, each piece with a
// hole (index 0) at its local pixel (2 px, 2 py); icon (c, r) is 128 + 4 r + c; pixel (0, 32)
// is 150 (background colour), pixel (16, 32) is 151 (text shadow); timer digit d is 160 + d
// and the colon 170, each with a hole at its top-left pixel; the shadow cells are 171 and 172,
// the second with its left half empty; text colour n is 176 + n, except colour 5 whose row r
// is 200 + r. Palette entry i converts to the 5-6-5 word (i & 31) << 11 | (i >> 5) << 5.
#pragma once

#include "TestFolder.h"
#include "data/GameFolder.h"
#include "graphics/GR_System.h"
#include "graphics/PrismPng.h"

#include <memory>
#include <string>

inline TPrismBitmap MakeTestSystemImage() {
  TPrismBitmap B;
  B.Allocate(160, 80, 8);
  auto Put = [&](int X, int Y, int Index) { B.ScanLine(Y)[X] = uint8_t(Index); };
  for (int Y = 0; Y < 32; ++Y)
    for (int X = 0; X < 32; ++X) Put(X, Y, 64 + (Y / 4) * 8 + X / 4);
  auto PieceBlock = [&](int Left, int Base) {
    for (int Py = 0; Py < 4; ++Py)
      for (int Px = 0; Px < 4; ++Px)
        for (int Y = 0; Y < 8; ++Y)
          for (int X = 0; X < 8; ++X)
            Put(Left + 8 * Px + X, 8 * Py + Y, X == 2 * Px && Y == 2 * Py ? 0 : Base + 4 * Py + Px);
  };
  PieceBlock(32, 16);
  PieceBlock(64, 32);
  PieceBlock(96, 48);
  for (int R = 0; R < 4; ++R)
    for (int C = 0; C < 4; ++C)
      for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X) Put(128 + 8 * C + X, 8 * R + Y, 128 + 4 * R + C);
  Put(0, 32, 150);
  Put(16, 32, 151);
  for (int Cell = 0; Cell <= 10; ++Cell)
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 8; ++X) Put(32 + 8 * Cell + X, 32 + Y, X == 0 && Y == 0 ? 0 : (Cell < 10 ? 160 + Cell : 170));
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) {
      Put(128 + X, 32 + Y, 171);
      Put(144 + X, 32 + Y, X < 8 ? 0 : 172);
    }
  for (int N = 0; N < 20; ++N)
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X) Put((N % 10) * 16 + X, 48 + (N / 10) * 16 + Y, N == 5 ? 200 + Y : 176 + N);
  for (int I = 0; I < 256; ++I) B.Palette[size_t(I)] = {uint8_t((I & 31) << 3), uint8_t((I >> 5) << 2), 0, 0};
  return B;
}

inline void WritePng(const TTestFolder& Folder, const std::string& Name, const TPrismBitmap& Bitmap) {
  auto Png = EncodePng(Bitmap);
  Folder.Write(Name, std::string(Png.begin(), Png.end()));
}

// A game folder holding the synthetic image as "data/System.png", and the graphic using it.
struct TSystemFixture {
  TSystemFixture() : Game(Folder.Path().string()), Graphic(Game) {
    WritePng(Folder, "data/System.png", MakeTestSystemImage());
    Graphic.LoadImage("System");
  }
  TTestFolder Folder;
  TGameFolder Game;
  TLcfSystemGraphic Graphic;
};

// A sheet of W x H filled with Index.
inline std::unique_ptr<TPrismSheet> FilledSheet(int W, int H, uint8_t Index) {
  auto Sheet = std::make_unique<TPrismSheet>();
  Sheet->SetSize(W, H);
  Sheet->FillArea(Sheet->GetBounds(), Index);
  return Sheet;
}

inline uint8_t At(const TPrismSheet& Sheet, int X, int Y) { return Sheet.ScanLine(Y)[X]; }
