#pragma once
// Helpers the payroll converters share to turn a layout's values into a keyed write.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/EscritorPorClave.h"
#include "legacy/Campos.h"
#include "payroll/Esqueleto.h"

namespace orba::sueldos {

using Valores = std::vector<std::optional<Valor>>;

// A layout's converted values, addressed by column name (letter case ignored).
class FilaConvertida {
 public:
  FilaConvertida(std::string_view cuerpo, std::span<const legacy::Campo> layout);

  const std::optional<Valor>& operator[](std::string_view columna) const;
  // Sets a column's value (a column the layout lacks is added).
  void Pone(std::string_view columna, std::optional<Valor> valor);
  // The values in the order of `columnas` (a column absent from the layout stays unset).
  Valores EnOrden(std::span<const std::string> columnas) const;

  // Position of a column among the row's values, -1 when absent; rows of one converter share
  // their positions, so writers look them up once.
  int Indice(std::string_view columna) const;
  const std::optional<Valor>& En(int indice) const { return valores_[indice]; }
  // Sets the value at a position Indice gave.
  void PoneEn(int indice, std::optional<Valor> valor);
  std::span<const std::optional<Valor>> Todos() const { return valores_; }
  size_t Cantidad() const { return valores_.size(); }

 private:
  std::span<const legacy::Campo> layout_;
  std::vector<std::string> agregadas_;  // columns added by Pone, after the layout's
  Valores valores_;
};

// Writes converted rows by key: the key columns take their values from the row, the columns
// are set in the order given (a value left empty keeps the stored one).
class EscrituraFila {
 public:
  EscrituraFila(DB_Dll& db, std::string tabla, std::vector<std::string> clave,
                std::vector<std::string> columnas);
  std::optional<ErrorDB> Escribe(const FilaConvertida& fila);

 private:
  void Posiciones(const FilaConvertida& fila);

  std::vector<std::string> clave_;
  std::vector<std::string> columnas_;
  EscritorPorClave escritor_;
  size_t cantidad_ = 0;  // values per row the positions below were taken for
  std::vector<int> posClave_;
  std::vector<int> posColumnas_;
  // Kept from one row to the next: assigning into it reuses its texts' storage.
  std::vector<Valor> claveFila_;
};

// Amounts of the layout that cannot be read are stored as 0: the record is noted with them
// (counted in the report, listed in the error file).
void AvisaImportes(std::string_view cuerpo, std::span<const legacy::Campo> layout,
                   RegistroEnCurso& r);
// Whether an amount field surely reads as a number or as blank: blanks, at most 13 digits (well
// inside the currency range) and at most one point after or among them. False says only that
// the field needs the full reading.
bool ImporteLegible(std::string_view crudo);

// Field text decoded and trimmed (positions 1-based).
std::string TextoCampo(std::string_view cuerpo, int pos, int largo);
// Field bytes decoded, untrimmed.
std::string CrudoCampo(std::string_view cuerpo, int pos, int largo);
// FormatoCodigo of the trimmed field text.
std::string CodigoCampo(std::string_view cuerpo, int pos, int largo, int ancho);
// A date stored year-month-day at (pos, 6): the date, or nothing when blank or invalid.
std::optional<Fecha> FechaCampo(std::string_view cuerpo, int pos);

}  // namespace orba::sueldos
