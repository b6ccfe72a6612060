#pragma once
// The per-record steps of the sales conversion and the state it keeps across records: the
// payment being grouped, the fiscal years and entry numbers already known.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "accounting/Lbc_Asiento.h"
#include "commercial/EscritorAsientos.h"
#include "commercial/Mascaras.h"
#include "commercial/Ventas.h"
#include "conversion/Registro.h"

namespace orba::comercial {

class ConversionVentas {
 public:
  ConversionVentas(Contexto& ctx, const std::filesystem::path& dir, const OpcionesVentas& o,
                   Fecha desde, Lbc_Asiento& asiento);
  void Registro(std::string_view cuerpo, conversion::RegistroEnCurso& r);
  // Vouchers left unwritten for want of a client account.
  int SinCuenta() const { return sinCuenta_; }

 private:
  enum class Estado { Ninguno, Escrito, Existente, Fallido };
  struct Grupo {
    std::string clave;
    Estado estado = Estado::Ninguno;
    std::string cuentaCredito;
  };

  // The date filter: false when the record goes no further.
  bool Prepara(const Venta& v, conversion::RegistroEnCurso& r);
  Estado Comprobante(const Venta& v, conversion::RegistroEnCurso& r);
  void Continuacion(const Venta& v, conversion::RegistroEnCurso& r);
  // The client's account; empty (with the reason) when there is none.
  std::string CuentaCliente(const Venta& v, std::string& motivo);
  Estado Escribe(const AsientoVenta& a, const std::optional<Aplicacion>& ap,
                 conversion::RegistroEnCurso& r);
  bool Aplica(const Aplicacion& ap, conversion::RegistroEnCurso& r);

  Contexto& ctx_;
  std::filesystem::path dir_;
  OpcionesVentas opciones_;
  Fecha desde_;
  std::vector<Mascara> mascaras_;
  EscritorAsientos escritor_;
  NumeradorAsientos numerador_;
  std::optional<std::string> consumidorFinal_;
  std::set<std::string> ejercicios_;  // fiscal years known to exist
  Grupo grupo_;
  int sinCuenta_ = 0;
};

}  // namespace orba::comercial
