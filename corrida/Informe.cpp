/*
 * Keeps the run report as a list of converter entries. Every counting call goes to the last entry
 * begun, and a placeholder entry is made if none exists. Revoca and RevocaRegistro move written
 * counts to rejected after the fact. Totales sums all entries, and Estado derives the exit status
 * from those totals.
 */
#include "corrida/Informe.h"

#include <algorithm>

namespace orba {

namespace {

// Adds to a reason's count without building its text again when the reason is known.
void Suma(std::map<std::string, uint64_t, std::less<>>& motivos, std::string_view motivo,
          uint64_t n) {
  // Lookup by string_view works because the map uses std::less<>; a key string is built only for a
  // new reason.
  auto it = motivos.find(motivo);
  if (it == motivos.end()) it = motivos.emplace(std::string(motivo), 0).first;
  it->second += n;
}

}  // namespace

void Informe::Comienza(std::string nombre, std::string archivo) {
  ResumenConvertidor r;
  r.nombre = std::move(nombre);
  r.archivo = std::move(archivo);
  conv_.push_back(std::move(r));
  // The clock and the operator wait are reset here, so Termina measures only this entry.
  inicio_ = std::chrono::steady_clock::now();
  espera_ = 0;
}

// Calls before any Comienza land in an entry of their own rather than nowhere.
ResumenConvertidor& Informe::Actual() {
  if (conv_.empty()) Comienza("(sin convertidor)", "");
  return conv_.back();
}

void Informe::ArchivoErrores(std::string ruta) { Actual().archivoErrores = std::move(ruta); }

void Informe::FaltaArchivo(bool comoAviso) {
  ResumenConvertidor& r = Actual();
  r.faltaArchivo = true;
  r.faltaEsAviso = comoAviso;
  // Only a file allowed to be absent becomes a notice; otherwise faltaArchivo counts toward the
  // exit status through Totales.
  if (comoAviso) r.avisos.push_back("no existe " + r.archivo);
}

void Informe::Aviso(std::string texto) { Actual().avisos.push_back(std::move(texto)); }

void Informe::AvisoContado(std::string_view texto, uint64_t n) {
  Suma(Actual().avisosContados, texto, n);
}

void Informe::Falla(std::string texto) { Actual().fallas.push_back(std::move(texto)); }

void Informe::Revoca(size_t desde, std::string_view motivo) {
  for (size_t i = desde; i < conv_.size(); ++i) {
    ResumenConvertidor& r = conv_[i];
    // Entries with nothing written are left alone. An entry with 5 written ends with 0 written, 5
    // more rejected and 5 added under motivo.
    if (r.escritos == 0) continue;
    r.rechazados += r.escritos;
    Suma(r.motivosRechazo, motivo, r.escritos);
    r.escritos = 0;
  }
}

void Informe::RevocaRegistro(size_t entrada, std::string_view motivo) {
  // Out-of-range entries and entries with nothing written are ignored, so the counters never go
  // below zero.
  if (entrada >= conv_.size() || conv_[entrada].escritos == 0) return;
  ResumenConvertidor& r = conv_[entrada];
  --r.escritos;
  ++r.rechazados;
  Suma(r.motivosRechazo, motivo, 1);
}

void Informe::Abandonado() { Actual().abandonado = true; }

void Informe::Leido(uint64_t n) { Actual().leidos += n; }

void Informe::Escrito(uint64_t n) { Actual().escritos += n; }

void Informe::Omitido(std::string_view regla, uint64_t n) {
  ResumenConvertidor& r = Actual();
  r.omitidos += n;
  Suma(r.motivosOmision, regla, n);
}

void Informe::Rechazado(std::string_view motivo, uint64_t n) {
  ResumenConvertidor& r = Actual();
  r.rechazados += n;
  Suma(r.motivosRechazo, motivo, n);
}

void Informe::Termina() {
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - inicio_;
  // Clamped at zero in case the recorded wait exceeds the elapsed time.
  Actual().segundos = std::max(0.0, d.count() - espera_);
}

void Informe::Mensaje(std::string texto) { mensajes_.push_back(std::move(texto)); }

ResumenConvertidor Informe::Totales() const {
  ResumenConvertidor t;
  t.nombre = "TOTAL";
  for (const ResumenConvertidor& r : conv_) {
    // A missing file that may be absent does not set the total's flag.
    t.faltaArchivo = t.faltaArchivo || (r.faltaArchivo && !r.faltaEsAviso);
    t.abandonado = t.abandonado || r.abandonado;
    t.leidos += r.leidos;
    t.escritos += r.escritos;
    t.omitidos += r.omitidos;
    t.rechazados += r.rechazados;
    t.segundos += r.segundos;
    t.fallas.insert(t.fallas.end(), r.fallas.begin(), r.fallas.end());
    // Per-reason counts merge across entries by their text; the plain avisos list is not carried
    // into the totals.
    for (const auto& [k, v] : r.motivosRechazo) t.motivosRechazo[k] += v;
    for (const auto& [k, v] : r.motivosOmision) t.motivosOmision[k] += v;
    for (const auto& [k, v] : r.avisosContados) t.avisosContados[k] += v;
  }
  return t;
}

int Informe::Estado() const {
  ResumenConvertidor t = Totales();
  // Abandonment takes precedence over rejections, missing files and failures.
  if (t.abandonado) return 3;
  if (t.rechazados > 0 || t.faltaArchivo || !t.fallas.empty()) return 1;
  return 0;
}

}  // namespace orba
