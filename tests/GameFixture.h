// A minimal game folder for tests that start the player: a database and a map tree written by
// our own writers, and the flag that says the game needs no resource package.
#pragma once

#include <string>

#include "CodecBytes.h"
#include "TestFolder.h"
#include "database/LD_DataBase.h"
#include "maps/LD_MapTree.h"

inline void WriteGameFile(const TTestFolder& Root, const std::string& Name, const TBytes& Bytes) {
  Root.Write(Name, std::string(Bytes.begin(), Bytes.end()));
}

// The database and a tree of one map into Name/data; the game folder's path.
inline std::string WriteGameData(const TTestFolder& Root, const TLcfDataBase& Database,
                                 const std::string& Name = "game") {
  TLcfMapTree Tree;
  Tree.GetOrCreate(0);
  Tree.GetOrCreate(1).Name = "Map0001";
  Tree.TreeOrder = {0, 1};
  WriteGameFile(Root, Name + "/data/$$$.B", SavedBytes(Database));
  WriteGameFile(Root, Name + "/data/$$$.F", SavedBytes(Tree));
  return Root / Name;
}

inline std::string WriteMinimalGame(const TTestFolder& Root, const std::string& Name = "game") {
  WriteGameData(Root, TLcfDataBase(), Name);
  Root.Write(Name + "/data/$$$.i", "[TOVRAX]\r\nFullPackageFlag=1\r\n");
  return Root / Name;
}
