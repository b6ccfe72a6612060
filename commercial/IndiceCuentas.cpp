#include "commercial/IndiceCuentas.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "util/Utilidades.h"

namespace orba::comercial {

namespace {

// Outcome of the scan after some codes: stopped with a number, or still going with `next`.
struct Paso {
  bool fin = false;
  double valor = 0;
};

// What a run of codes does to `next`: either next + a (only empty sub-parts met), or
// "when next > t stop with next + a, else end in the fixed outcome r".
struct Funcion {
  bool umbral = false;
  double a = 0;
  double t = 0;
  Paso r;

  Paso Aplica(double n) const {
    if (!umbral) return {false, n + a};
    if (n > t) return {true, n + a};
    return r;
  }
};

// `primero` acts, then `despues`.
Funcion Sigue(const Funcion& primero, const Funcion& despues) {
  if (!primero.umbral) {
    if (!despues.umbral) return {false, primero.a + despues.a, 0, {}};
    return {true, primero.a + despues.a, despues.t - primero.a, despues.r};
  }
  Paso r = primero.r.fin ? primero.r : despues.Aplica(primero.r.valor);
  return {true, primero.a, primero.t, r};
}

Funcion DeCodigo(double v) {
  if (v == 0) return {false, 1, 0, {}};
  double t = v > 0 ? v : std::numeric_limits<double>::infinity();
  return {true, 0, t, {false, v + 1}};
}

unsigned char Minuscula(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

}  // namespace

int ComparaCodigos(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = Minuscula(a[i]), y = Minuscula(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

double ValorSubcuenta(std::string_view codigo, size_t largoTitulo) {
  if (codigo.size() <= largoTitulo) return 0;
  return Utilidades::ValorInicial(codigo.substr(largoTitulo));
}

std::string FormatoCuatroDigitos(double n) {
  long long v = std::llround(n);
  uint64_t absoluto = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  std::string digitos = std::to_string(absoluto);
  if (digitos.size() < 4) digitos.insert(0, 4 - digitos.size(), '0');
  return v < 0 ? "-" + digitos : digitos;
}

// A treap over the codes for one title length, each subtree keeping the composition of its
// codes' functions in code order.
class Arbol {
 public:
  explicit Arbol(size_t largo) : largo_(largo) {}

  void Agrega(const std::string& codigo) { raiz_ = Inserta(raiz_, codigo); }

  // Composition of the functions of every code not less than `titulo`.
  Funcion Desde(std::string_view titulo) const {
    Funcion acumulada;  // identity: next + 0
    int n = raiz_;
    // Walks down; the parts met right of the path are collected from the right end backwards.
    std::vector<Funcion> derecha;
    while (n >= 0) {
      const Nodo& x = nodos_[n];
      if (ComparaCodigos(x.codigo, titulo) >= 0) {
        derecha.push_back(Sigue(x.propia, Total(x.der)));
        n = x.izq;
      } else {
        n = x.der;
      }
    }
    for (auto it = derecha.rbegin(); it != derecha.rend(); ++it) acumulada = Sigue(acumulada, *it);
    return acumulada;
  }

 private:
  struct Nodo {
    std::string codigo;
    uint32_t prioridad;
    int izq = -1, der = -1;
    Funcion propia, total;
  };

  Funcion Total(int n) const { return n < 0 ? Funcion{} : nodos_[n].total; }

  void Recalcula(int n) {
    Nodo& x = nodos_[n];
    x.total = Sigue(Sigue(Total(x.izq), x.propia), Total(x.der));
  }

  int RotaDerecha(int n) {
    int l = nodos_[n].izq;
    nodos_[n].izq = nodos_[l].der;
    nodos_[l].der = n;
    Recalcula(n);
    Recalcula(l);
    return l;
  }

  int RotaIzquierda(int n) {
    int r = nodos_[n].der;
    nodos_[n].der = nodos_[r].izq;
    nodos_[r].izq = n;
    Recalcula(n);
    Recalcula(r);
    return r;
  }

  int Inserta(int n, const std::string& codigo) {
    if (n < 0) {
      Funcion f = DeCodigo(ValorSubcuenta(codigo, largo_));
      nodos_.push_back({codigo, static_cast<uint32_t>(azar_()), -1, -1, f, f});
      return static_cast<int>(nodos_.size()) - 1;
    }
    if (ComparaCodigos(codigo, nodos_[n].codigo) < 0) {
      int hijo = Inserta(nodos_[n].izq, codigo);
      nodos_[n].izq = hijo;
      if (nodos_[hijo].prioridad > nodos_[n].prioridad) return RotaDerecha(n);
    } else {
      int hijo = Inserta(nodos_[n].der, codigo);
      nodos_[n].der = hijo;
      if (nodos_[hijo].prioridad > nodos_[n].prioridad) return RotaIzquierda(n);
    }
    Recalcula(n);
    return n;
  }

  size_t largo_;
  int raiz_ = -1;
  std::vector<Nodo> nodos_;
  std::mt19937 azar_{20061};
};

struct MenorCodigo {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return ComparaCodigos(a, b) < 0; }
};

struct IndiceCuentas::Nodo {
  std::set<std::string, MenorCodigo> codigos;
  mutable std::map<size_t, Arbol> arboles;  // one per title length asked for

  Arbol& ArbolDe(size_t largo) const {
    auto it = arboles.find(largo);
    if (it != arboles.end()) return it->second;
    Arbol& a = arboles.emplace(largo, Arbol(largo)).first->second;
    for (const auto& c : codigos) a.Agrega(c);
    return a;
  }
};

IndiceCuentas::IndiceCuentas() : raiz_(std::make_unique<Nodo>()) {}
IndiceCuentas::~IndiceCuentas() = default;
IndiceCuentas::IndiceCuentas(IndiceCuentas&&) noexcept = default;
IndiceCuentas& IndiceCuentas::operator=(IndiceCuentas&&) noexcept = default;

void IndiceCuentas::Agrega(std::string_view codigo) {
  auto [it, nuevo] = raiz_->codigos.emplace(codigo);
  if (!nuevo) return;
  ++cantidad_;
  for (auto& [largo, arbol] : raiz_->arboles) arbol.Agrega(*it);
}

bool IndiceCuentas::Contiene(std::string_view codigo) const {
  return raiz_->codigos.find(codigo) != raiz_->codigos.end();
}

size_t IndiceCuentas::Cantidad() const { return cantidad_; }

std::string IndiceCuentas::NuevoCodigo(std::string_view titulo) const {
  Paso p = raiz_->ArbolDe(titulo.size()).Desde(titulo).Aplica(0);
  double next = p.fin ? p.valor : p.valor + 1;
  return std::string(titulo) + FormatoCuatroDigitos(next);
}

}  // namespace orba::comercial
