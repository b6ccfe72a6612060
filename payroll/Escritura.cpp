/*
 * Turns a fixed-layout record into a named row and writes it. FilaConvertida holds the layout's
 * converted values in layout order, with columns added by Pone after them, and finds columns by
 * name with ASCII case ignored. EscrituraFila turns its key and column names into positions in the
 * row, keeps them while the row's count stays the same, and hands the key values, all values and
 * column positions to its writer.
 */
#include "payroll/Escritura.h"

#include <stdexcept>

#include "platform/PaginaCodigos.h"
#include "util/Utilidades.h"

namespace orba::sueldos {

namespace {

// Column names compare with ASCII letter case ignored.
inline unsigned char Minuscula(char c) {
  auto u = static_cast<unsigned char>(c);
  // Only ASCII A to Z are lowered, by adding 32; bytes from 128 up stay as they are.
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

bool MismoNombre(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Minuscula(a[i]) != Minuscula(b[i])) return false;
  }
  return true;
}

}  // namespace

FilaConvertida::FilaConvertida(std::string_view cuerpo, std::span<const legacy::Campo> layout)
    : layout_(layout), valores_(legacy::ConvierteTodos(cuerpo, layout)) {}

// Layout columns are searched before added ones; an added column's index follows the layout, so
// with 19 layout columns the first added one is 19.
int FilaConvertida::Indice(std::string_view columna) const {
  if (columna.empty()) return -1;
  const unsigned char inicial = Minuscula(columna[0]);
  for (size_t i = 0; i < layout_.size(); ++i) {
    // The first letter before the whole name: most columns differ there.
    const char* c = layout_[i].columna;
    if (!c || Minuscula(c[0]) != inicial) continue;
    if (MismoNombre(c, columna)) return static_cast<int>(i);
  }
  for (size_t i = 0; i < agregadas_.size(); ++i) {
    if (MismoNombre(agregadas_[i], columna)) return static_cast<int>(layout_.size() + i);
  }
  return -1;
}

const std::optional<Valor>& FilaConvertida::operator[](std::string_view columna) const {
  int i = Indice(columna);
  // An unknown column throws here, while EnOrden gives no value for it.
  if (i < 0) throw std::out_of_range("columna fuera del formato: " + std::string(columna));
  return valores_[i];
}

void FilaConvertida::Pone(std::string_view columna, std::optional<Valor> valor) {
  int i = Indice(columna);
  if (i < 0) {
    // A new column is appended after the layout and after any columns added earlier.
    agregadas_.emplace_back(columna);
    valores_.push_back(std::move(valor));
  } else {
    valores_[i] = std::move(valor);
  }
}

// indice must be a position of this row, such as one returned by Indice.
void FilaConvertida::PoneEn(int indice, std::optional<Valor> valor) {
  valores_[indice] = std::move(valor);
}

Valores FilaConvertida::EnOrden(std::span<const std::string> columnas) const {
  Valores salida;
  salida.reserve(columnas.size());
  for (const auto& c : columnas) {
    int i = Indice(c);
    salida.push_back(i < 0 ? std::nullopt : valores_[i]);
  }
  return salida;
}

EscrituraFila::EscrituraFila(DB_Dll& db, std::string tabla, std::vector<std::string> clave,
                             std::vector<std::string> columnas)
    : clave_(clave), columnas_(columnas), escritor_(db, std::move(tabla), clave, columnas) {}

void EscrituraFila::Posiciones(const FilaConvertida& fila) {
  cantidad_ = fila.Cantidad();
  posClave_.clear();
  posColumnas_.clear();
  for (const auto& c : clave_) posClave_.push_back(fila.Indice(c));
  for (const auto& c : columnas_) posColumnas_.push_back(fila.Indice(c));
}

std::optional<ErrorDB> EscrituraFila::Escribe(const FilaConvertida& fila) {
  // Positions are recomputed only when Cantidad differs from the last row's, so rows of one
  // converter must add the same columns in the same order.
  if (fila.Cantidad() != cantidad_) Posiciones(fila);
  std::vector<Valor>& clave = claveFila_;
  clave.resize(posClave_.size());
  for (size_t k = 0; k < posClave_.size(); ++k) {
    int i = posClave_[k];
    // A key column absent from the row, or holding no value, is passed as a default Valor.
    if (i >= 0 && fila.En(i))
      clave[k] = *fila.En(i);
    else
      clave[k] = Valor();
  }
  // The columns' values are read where the row holds them.
  return escritor_.Escribe(clave, fila.Todos(), posColumnas_);
}

std::string TextoCampo(std::string_view cuerpo, int pos, int largo) {
  return legacy::DecodificaTexto(legacy::Corta(cuerpo, pos, largo), false, true);
}

std::string CrudoCampo(std::string_view cuerpo, int pos, int largo) {
  return legacy::DecodificaTexto(legacy::Corta(cuerpo, pos, largo), false, false);
}

std::string CodigoCampo(std::string_view cuerpo, int pos, int largo, int ancho) {
  return Utilidades::FormatoCodigo(TextoCampo(cuerpo, pos, largo), ancho);
}

std::optional<Fecha> FechaCampo(std::string_view cuerpo, int pos) {
  auto v = legacy::Convierte(cuerpo, legacy::Campo{pos, 6, "", legacy::Conv::FechaA});
  if (!v) return std::nullopt;
  if (const auto* f = std::get_if<Fecha>(&v->Dato_())) return *f;
  return std::nullopt;
}

// Only digits, blanks and one point are allowed, with at most 13 digits: " 12.50" passes, "1.2.3",
// "." and "12-" fail, and an all-blank field passes.
bool ImporteLegible(std::string_view crudo) {
  int digitos = 0, puntos = 0;
  for (char c : crudo) {
    if (c >= '0' && c <= '9') {
      ++digitos;
    } else if (c == '.') {
      ++puntos;
    } else if (c != ' ') {
      return false;
    }
  }
  return digitos <= 13 && (puntos == 0 || (puntos == 1 && digitos > 0));
}

void AvisaImportes(std::string_view cuerpo, std::span<const legacy::Campo> layout,
                   RegistroEnCurso& r) {
  bool legibles = true;
  for (const legacy::Campo& c : layout) {
    if (c.conv == legacy::Conv::Importe && !ImporteLegible(legacy::Corta(cuerpo, c.pos, c.largo)))
      legibles = false;
  }
  if (legibles) return;  // the usual case, without reading every amount a second time
  // Only when some amount fails does ImportesIlegibles build the detail; a warning is added only
  // if that detail is non-empty.
  std::string detalle = legacy::ImportesIlegibles(cuerpo, layout);
  if (!detalle.empty()) r.Aviso(legacy::kImporteIlegible, detalle);
}

}  // namespace orba::sueldos
