#pragma once
// Helpers the payroll converters share to turn a layout's values into a keyed write.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/EscritorPorClave.h"
#include "legacy/Campos.h"

namespace orba::sueldos {

using Valores = std::vector<std::optional<Valor>>;

// A layout's converted values, addressed by column name (letter case ignored).
class FilaConvertida {
 public:
  FilaConvertida(std::string_view cuerpo, std::span<const legacy::Campo> layout);

  const std::optional<Valor>& operator[](std::string_view columna) const;
  void Pone(std::string_view columna, std::optional<Valor> valor);
  // The values in the order of `columnas` (a column absent from the layout stays unset).
  Valores EnOrden(std::span<const std::string> columnas) const;

 private:
  int Indice(std::string_view columna) const;
  std::vector<std::string> columnas_;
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
  std::vector<std::string> clave_;
  std::vector<std::string> columnas_;
  EscritorPorClave escritor_;
};

// Field text decoded and trimmed (positions 1-based).
std::string TextoCampo(std::string_view cuerpo, int pos, int largo);
// Field bytes decoded, untrimmed.
std::string CrudoCampo(std::string_view cuerpo, int pos, int largo);
// FormatoCodigo of the trimmed field text.
std::string CodigoCampo(std::string_view cuerpo, int pos, int largo, int ancho);
// A date stored year-month-day at (pos, 6): the date, or nothing when blank or invalid.
std::optional<Fecha> FechaCampo(std::string_view cuerpo, int pos);

}  // namespace orba::sueldos
