#include "commercial/LecturaMaestros.h"

#include <algorithm>
#include <optional>

#include "commercial/CuentasMaestros.h"
#include "legacy/LectorSecuencial.h"

namespace orba::comercial {

namespace fs = std::filesystem;

namespace {

constexpr size_t kTodas = static_cast<size_t>(-1);  // a framing fault: it reaches every pass

// A kept record: where its line and body lie in the kept bytes, and its place in the file.
struct Guardado {
  uint64_t numero;
  uint64_t orden;  // records read before it
  size_t pasada;   // the pass it belongs to, or kTodas
  size_t linea, largoLinea, cuerpo, largoCuerpo;
  std::string falla;
};

}  // namespace

struct LecturaMaestros::Guardados {
  fs::path ruta;
  size_t desde = 0;       // the pass that read the file: it keeps the records after it
  bool completo = false;  // read to the end without error, everything kept
  size_t maximo = 0;      // bytes kept at most; past it nothing is kept (later passes read anew)
  bool desbordado = false;
  uint64_t total = 0, leidos = 0;
  std::vector<std::string> avisos;
  std::string bytes;
  std::vector<Guardado> registros;

  void Guarda(const legacy::Registro& r, size_t pasada) {
    if (desbordado) return;
    if (bytes.size() + r.linea.size() + r.cuerpo.size() > maximo) {
      desbordado = true;
      bytes = std::string();
      registros = std::vector<Guardado>();
      return;
    }
    Guardado g{r.numero, leidos, pasada, bytes.size(), r.linea.size(), 0, 0, std::string(r.falla)};
    bytes.append(r.linea);
    const char* base = r.linea.data();
    if (r.cuerpo.data() >= base && r.cuerpo.data() + r.cuerpo.size() <= base + r.linea.size()) {
      g.cuerpo = g.linea + static_cast<size_t>(r.cuerpo.data() - base);
    } else {
      g.cuerpo = bytes.size();
      bytes.append(r.cuerpo);
    }
    g.largoCuerpo = r.cuerpo.size();
    registros.push_back(std::move(g));
  }
};

namespace {

// The skipped records of a pass, counted in its report entry as they are passed over.
class Saltados {
 public:
  explicit Saltados(Informe& informe) : informe_(informe) {}
  void Suma(uint64_t n) { pendientes_ += n; }
  void Cuenta() {
    if (pendientes_ == 0) return;
    informe_.Leido(pendientes_);
    informe_.Omitido(kOtroTipo, pendientes_);
    pendientes_ = 0;
  }

 private:
  Informe& informe_;
  uint64_t pendientes_ = 0;
};

// A pass reading the file; it keeps the records of the later passes in `guardados` (if given).
class DesdeArchivo : public conversion::Registros {
 public:
  DesdeArchivo(const fs::path& ruta, Informe& informe, const std::vector<std::string>& tipos,
               size_t pasada, LecturaMaestros::Guardados* guardados)
      : lector_(legacy::LectorSecuencial::Lineas(ruta)),
        saltados_(informe),
        tipos_(tipos),
        pasada_(pasada),
        guardados_(guardados) {}

  uint64_t Total() const override { return lector_.Total(); }
  std::string Error() const override { return lector_.Error(); }
  std::vector<std::string> Avisos() const override { return lector_.Avisos(); }

  bool Siguiente(legacy::Registro& r) override {
    while (lector_.Siguiente(r)) {
      size_t pasada = r.falla.empty() ? Pasada(TipoMaestro(r.cuerpo)) : kTodas;
      bool despues = pasada > pasada_ && pasada < tipos_.size();
      if (guardados_ && (pasada == kTodas || despues)) guardados_->Guarda(r, pasada);
      if (guardados_) ++guardados_->leidos;
      if (pasada == pasada_ || pasada == kTodas) {
        saltados_.Cuenta();
        return true;
      }
      saltados_.Suma(1);
    }
    saltados_.Cuenta();
    if (guardados_ && lector_.Error().empty() && !guardados_->desbordado) {
      guardados_->completo = true;
      guardados_->total = lector_.Total();
      guardados_->avisos = lector_.Avisos();
    }
    return false;
  }

 private:
  size_t Pasada(const std::string& tipo) const {
    auto it = std::find(tipos_.begin(), tipos_.end(), tipo);
    return it == tipos_.end() ? tipos_.size() : static_cast<size_t>(it - tipos_.begin());
  }

  legacy::LectorSecuencial lector_;
  Saltados saltados_;
  const std::vector<std::string>& tipos_;
  size_t pasada_;
  LecturaMaestros::Guardados* guardados_;
};

// A later pass: the records the reading pass kept.
class DesdeMemoria : public conversion::Registros {
 public:
  DesdeMemoria(const LecturaMaestros::Guardados& g, Informe& informe, size_t pasada)
      : g_(g), saltados_(informe), pasada_(pasada) {}

  uint64_t Total() const override { return g_.total; }
  std::vector<std::string> Avisos() const override { return g_.avisos; }

  bool Siguiente(legacy::Registro& r) override {
    while (i_ < g_.registros.size()) {
      const Guardado& k = g_.registros[i_++];
      if (k.pasada != pasada_ && k.pasada != kTodas) continue;
      saltados_.Suma(k.orden - siguiente_);
      saltados_.Cuenta();
      siguiente_ = k.orden + 1;
      r.numero = k.numero;
      r.linea = std::string_view(g_.bytes).substr(k.linea, k.largoLinea);
      r.cuerpo = std::string_view(g_.bytes).substr(k.cuerpo, k.largoCuerpo);
      r.falla = k.falla;
      return true;
    }
    saltados_.Suma(g_.leidos - siguiente_);
    siguiente_ = g_.leidos;
    saltados_.Cuenta();
    return false;
  }

 private:
  const LecturaMaestros::Guardados& g_;
  Saltados saltados_;
  size_t pasada_;
  size_t i_ = 0;
  uint64_t siguiente_ = 0;  // records read before the next one this pass has not counted
};

}  // namespace

LecturaMaestros::LecturaMaestros(Informe& informe, std::vector<std::string> tipos,
                                 size_t maximoGuardado)
    : informe_(informe),
      tipos_(std::move(tipos)),
      maximo_(maximoGuardado),
      guardados_(std::make_unique<Guardados>()) {}

LecturaMaestros::~LecturaMaestros() = default;

std::unique_ptr<conversion::Registros> LecturaMaestros::Abre(const fs::path& ruta, size_t pasada) {
  Guardados& g = *guardados_;
  if (g.completo && g.ruta == ruta && g.desde < pasada)
    return std::make_unique<DesdeMemoria>(g, informe_, pasada);
  g = Guardados{};
  g.ruta = ruta;
  g.maximo = maximo_;
  g.desde = pasada;
  return std::make_unique<DesdeArchivo>(ruta, informe_, tipos_, pasada, &g);
}

}  // namespace orba::comercial
