#pragma once
// On a server table whose key no index covers, each lookup of the keyed writer reads the whole
// table (the product's database need not have one); and where an index finds it, a lookup is
// still a round trip per record, and a row that waits for none can go in a batch (see
// Conexion::FilasPorLotes). The keys already stored are then read once and shared by every
// keyed writer of the connection; a record whose key is surely not among them is inserted
// without looking. The comparison errs towards "may be there": keys compare as the server does
// without regard to letter case and trailing blanks, every character outside ASCII compares
// equal to any other, and only text keys and whole numbers are held (as hashes: two keys with
// the same hash are taken as the same).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "db/DB_Dll.h"
#include "util/Valor.h"

namespace orba {

class ClavesSinIndice {
 public:
  // Null when the engine finds rows by other means (the embedded one), or an index covers the
  // key and rows are not sent in batches. `escrita` is the table as the statements name it (a
  // synonym). The report hears of a server table without the index.
  static std::unique_ptr<ClavesSinIndice> Para(DB_Dll& db, const std::string& tabla,
                                               const std::string& escrita,
                                               const std::vector<std::string>& claves);
  // True when no row with this key is stored (the record can be inserted without looking).
  bool Falta(std::span<const Valor> clave);
  // A row with this key was just stored.
  void Agrega(std::span<const Valor> clave);

 private:
  ClavesSinIndice(DB_Dll& db, std::string escrita, std::vector<std::string> claves)
      : db_(db), escrita_(std::move(escrita)), claves_(std::move(claves)) {}
  bool Carga();

  DB_Dll& db_;
  std::string escrita_;
  std::vector<std::string> claves_;
  bool inutil_ = false;  // a key that is not text: always look
};

// The key as the comparison above sees it; empty when it cannot be compared so.
std::string ClaveComparable(std::span<const Valor> clave);

}  // namespace orba
