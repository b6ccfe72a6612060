/*
 * Imports a price list. LectorCampos splits the file into fields and groups them by three, and
 * RegistrosPrecios hands those records to conversion::Convierte. For each record, the callback
 * checks the price with PrecioNumerico and inserts one V_MA_PRECIOS row. The callback reads the
 * current record through a pointer that the reader factory sets, so the factory must run before
 * the first record.
 */
#include "commercial/Precios.h"

#include <fstream>

#include "commercial/Comun.h"
#include "commercial/Importar.h"
#include "conversion/Convertidor.h"
#include "db/DB_Dll.h"
#include "db/LiteralUnicode.h"
#include "platform/PaginaCodigos.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;

namespace {

constexpr const char* kRutina = "ImportaPrecios";

void SaltaBlancos(std::istream& in) {
  while (in.peek() == ' ' || in.peek() == '\t') in.get();
}

// After a field: skips to the separator (a comma or a line end) and consumes it.
void ConsumeSeparador(std::istream& in) {
  // Any text between a field's end and the separator is discarded. CR LF and a lone CR each count
  // as one line end, and the end of input simply stops the scan.
  int c;
  while ((c = in.get()) != EOF) {
    if (c == ',') return;
    if (c == '\n') return;
    if (c == '\r') {
      if (in.peek() == '\n') in.get();
      return;
    }
  }
}

}  // namespace

std::optional<std::string> LectorCampos::Siguiente() {
  SaltaBlancos(in_);
  // Blank lines between records are not fields.
  while (in_.peek() == '\r' || in_.peek() == '\n') {
    // Line ends met before a field are skipped, so a record may continue on the next line.
    in_.get();
    SaltaBlancos(in_);
  }
  if (in_.peek() == EOF) return std::nullopt;
  std::string campo;
  // A quoted field runs to the next quote, commas and line ends included, and is converted with
  // DesdeLegado but not trimmed; a quote cannot be escaped.
  if (in_.peek() == '"') {
    in_.get();
    int c;
    while ((c = in_.get()) != EOF && c != '"') campo.push_back(static_cast<char>(c));
    ConsumeSeparador(in_);
    return plataforma::DesdeLegado(campo);
  }
  int c;
  while ((c = in_.peek()) != EOF && c != ',' && c != '\r' && c != '\n') {
    campo.push_back(static_cast<char>(in_.get()));
  }
  ConsumeSeparador(in_);
  // An unquoted field stops at a comma or a line end and is trimmed after conversion.
  return U::Trim(plataforma::DesdeLegado(campo));
}

std::optional<RegistroPrecio> LectorCampos::Registro() {
  auto a = Siguiente();
  if (!a) return std::nullopt;
  // Only the first field is required; when the input ends early, the article or the price stays
  // empty.
  RegistroPrecio r{*a, {}, {}};
  if (auto b = Siguiente()) r.articulo = *b;
  if (auto c = Siguiente()) r.precio = *c;
  return r;
}

Precio PrecioNumerico(const std::string& texto) {
  U::NumeroLeido n = U::LeeValorNumerico(texto);
  if (n.lectura == U::LecturaNumero::Leido) return {n.valor, nullptr};
  if (n.lectura == U::LecturaNumero::FueraDeRango) return {std::nullopt, "precio fuera de rango"};
  return {std::nullopt, "precio no numérico"};
}

namespace {

// The INSERT of one price row; every value a literal of the database layer.
std::string Sentencia(const DB_Dll& db, const RegistroPrecio& r, Moneda precio) {
  // The list code, four wide, is written both as IDLISTA and as NOMBRE.
  std::string lista = LiteralUnicode(db, Valor(U::FormatoCodigo(r.lista, 4)));
  return "INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, IDARTICULO, PRECIO1, TIPOLISTA) VALUES (" +
         lista + "," + lista + "," + LiteralUnicode(db, Valor(U::FormatoCodigo(r.articulo, 25))) +
         "," + db.SQLValue(Valor(precio), "@") + "," + LiteralUnicode(db, Valor("V")) + ")";
}

// The records of the price list: three fields each, as the legacy platform reads them.
class RegistrosPrecios : public conversion::Registros {
 public:
  explicit RegistrosPrecios(const std::filesystem::path& ruta)
      : in_(ruta, std::ios::binary), lector_(in_) {}
  uint64_t Total() const override { return 0; }
  bool Siguiente(legacy::Registro& r) override {
    auto registro = lector_.Registro();
    if (!registro) return false;
    actual_ = *registro;
    // The fields are rejoined with commas: "1", "A" and "2,5" give "1,A,2,5".
    texto_ = actual_.lista + "," + actual_.articulo + "," + actual_.precio;
    r.numero = ++n_;
    r.linea = r.cuerpo = texto_;
    return true;
  }
  std::string Error() const override {
    // Only a stream in bad state counts as an error; reaching the end of input does not.
    return in_.bad() ? "error de lectura en la lista de precios" : std::string();
  }
  const RegistroPrecio& Actual() const { return actual_; }

 private:
  std::ifstream in_;
  LectorCampos lector_;
  RegistroPrecio actual_;
  std::string texto_;  // the record as the progress detail shows it
  uint64_t n_ = 0;
};

}  // namespace

int ImportaPrecios(Contexto& ctx, const std::string& lista) {
  std::filesystem::path ruta(lista);
  conversion::Fuente fuente = conversion::EnLineas(kRutina, ruta.filename().string());
  fuente.conArchivoErrores = false;
  // Set by the factory below; the record callback dereferences it.
  RegistrosPrecios* registros = nullptr;
  conversion::Convierte(
      ctx, ruta.parent_path(), fuente,
      [&](std::string_view, conversion::RegistroEnCurso& r) {
        const RegistroPrecio& p = registros->Actual();
        Precio precio = PrecioNumerico(p.precio);
        // A price that is not a number, or is out of range, rejects the record with that reason
        // and writes nothing.
        if (!precio.valor) return r.Rechaza(precio.motivo);
        std::string sql = Sentencia(ctx.db, p, *precio.valor);
        r.Escribe([&] { return conversion::EjecutaSentencia(ctx, sql); });
      },
      [&](const std::filesystem::path& encontrada) {
        auto r = std::make_unique<RegistrosPrecios>(encontrada);
        registros = r.get();
        return r;
      });
  return ctx.informe.Estado();
}

}  // namespace orba::comercial
