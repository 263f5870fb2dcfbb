// A minimal game folder for tests that start the player: a database and a map tree written by
// our own writers, and the flag that says the game needs no resource package.
#pragma once

#include <string>

#include "CodecBytes.h"
#include "TestFolder.h"
#include "database/LD_DataBase.h"
#include "maps/LD_MapTree.h"

inline void WriteGameFile(const TTestFolder& root, const std::string& name, const TBytes& bytes) {
  root.Write(name, std::string(bytes.begin(), bytes.end()));
}

// The database and a tree of one map into Name/data; the game folder's path.
inline std::string WriteGameData(const TTestFolder& root, const TLcfDataBase& database,
                                 const std::string& name = "game") {
  TLcfMapTree tree;
  tree.GetOrCreate(0);
  tree.GetOrCreate(1).Name = "Map0001";
  tree.TreeOrder = {0, 1};
  WriteGameFile(root, name + "/data/$$$.B", SavedBytes(database));
  WriteGameFile(root, name + "/data/$$$.F", SavedBytes(tree));
  return root / name;
}

inline std::string WriteMinimalGame(const TTestFolder& root, const std::string& name = "game") {
  WriteGameData(root, TLcfDataBase(), name);
  root.Write(name + "/data/$$$.i", "[TOVRAX]\r\nFullPackageFlag=1\r\n");
  return root / name;
}
