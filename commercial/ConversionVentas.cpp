#include "commercial/ConversionVentas.h"

#include "commercial/NuevosCodigos.h"
#include "startup/Configuracion.h"
#include "util/Utilidades.h"

namespace orba::comercial {

namespace U = Utilidades;
using conversion::RegistroEnCurso;

namespace {

// A record rejected by a rule of the conversion: its key and the reason in Ventas.ERR.
void Rechaza(RegistroEnCurso& r, const std::string& clave, const std::string& motivo) {
  // Only the description is set; the reason also goes into the Ventas.ERR line with the voucher's
  // key.
  ErrorEjecucion e;
  e.descripcion = motivo;
  r.Rechaza(e, {clave, motivo});
}

bool EsDeVentas(const std::string& tipo) {
  return tipo == "FV" || tipo == "DV" || tipo == "NV" || tipo == "FP" || tipo == "PV";
}

// A write step that also stops the group once the record is rejected or abandoned.
bool Paso(RegistroEnCurso& r, const conversion::Paso& paso) {
  // A successful write is not enough: a step can reject the record while Escribe still returns
  // true, and that must stop the remaining steps.
  return r.Escribe(paso) && !r.Rechazado();
}

}  // namespace

ConversionVentas::ConversionVentas(Contexto& ctx, const std::filesystem::path& dir,
                                   const OpcionesVentas& o, Fecha desde, Lbc_Asiento& asiento)
    : ctx_(ctx),
      dir_(dir),
      opciones_(o),
      desde_(desde),
      mascaras_(LeeMascaras(dir)),
      escritor_(ctx.db),
      numerador_(asiento) {}

void ConversionVentas::Registro(std::string_view cuerpo, RegistroEnCurso& r) {
  Venta v(cuerpo);
  r.Clave(v.Nombre());
  r.Nombre(v.Texto(kNombre));
  if (!Prepara(v, r)) return;
  const std::string& tipo = v.Texto(kTipo);
  if (!EsDeVentas(tipo)) return r.Omite("tipo de comprobante que no se convierte");
  // Only a PV whose key equals the current group's continues it; any other record, even a PV with
  // a new key, resets the group.
  if (tipo == "PV" && v.Clave() == grupo_.clave) return Continuacion(v, r);
  // The group is reset before Comprobante runs, so a voucher that fails leaves its key with a
  // state other than Escrito and its further records are rejected.
  grupo_ = {v.Clave(), Estado::Ninguno, {}};
  grupo_.estado = Comprobante(v, r);
}

bool ConversionVentas::Prepara(const Venta& v, RegistroEnCurso& r) {
  // A date that did not convert is rejected before the date filter can compare it.
  if (!v.FechaComprobante()) {
    Rechaza(r, v.Nombre(), "fecha de comprobante inválida: '" + v.Texto(kFecha) + "'");
    return false;
  }
  if (*v.FechaComprobante() < desde_) {
    r.Omite("anterior a la fecha desde");
    return false;
  }
  return true;
}

ConversionVentas::Estado ConversionVentas::Comprobante(const Venta& v, RegistroEnCurso& r) {
  const std::string& tipo = v.Texto(kTipo);
  const Mascara* m = MascaraVenta(mascaras_, tipo);
  // The mask must say which side the voucher's line goes on; a missing mask and a mask with
  // another value get different reasons.
  if (!m || (m->at(kDebeHaber) != "D" && m->at(kDebeHaber) != "H")) {
    Rechaza(r, v.Nombre(),
            m ? "la máscara de ventas de " + tipo + " no dice Debe o Haber"
              : "no hay máscara de ventas para el comprobante " + tipo + " en MASCARAS.DAT");
    return Estado::Fallido;
  }
  // The blank number is checked after the mask, so a type without a mask is rejected even when its
  // number is blank.
  if (v.Texto(kNumero).empty()) {
    r.Omite("comprobante sin número");
    return Estado::Fallido;
  }
  std::string motivo;
  std::string cuenta = CuentaCliente(v, motivo);
  if (cuenta.empty()) {
    // Counts only vouchers left out for want of a client account.
    ++sinCuenta_;
    Rechaza(r, v.Nombre(), motivo);
    return Estado::Fallido;
  }
  AsientoVenta a = ArmaAsiento(v, *m, cuenta, opciones_.cuentas);
  if (a.lineas.empty()) {
    r.Omite("comprobante sin importes");
    return Estado::Fallido;
  }
  // CuentaCliente sets motivo even when it finds an account, so it is cleared before
  // ArmaAplicacion can fill it.
  motivo.clear();
  std::optional<Aplicacion> ap = ArmaAplicacion(v, CuentaCredito(a), motivo);
  bool existe = false;
  // Existence is checked before numbering, so an entry already in the target takes no entry
  // number.
  if (auto error = escritor_.Existe(a, existe)) {
    r.Rechaza(*error);
    return Estado::Fallido;
  }
  if (existe) {
    r.YaExiste();
    return Estado::Existente;
  }
  Estado e = Escribe(a, ap, r);
  // The credit account is kept only for a written entry; Continuacion uses it for the payment's
  // further records.
  if (e == Estado::Escrito) grupo_.cuentaCredito = CuentaCredito(a);
  // When the applied amount is not a plain number, the entry is still written without an
  // application and the record is then reported as rejected.
  if (e == Estado::Escrito && !motivo.empty()) Rechaza(r, v.Nombre(), motivo);
  return e;
}

ConversionVentas::Estado ConversionVentas::Escribe(const AsientoVenta& a,
                                                   const std::optional<Aplicacion>& ap,
                                                   RegistroEnCurso& r) {
  // A number at or below zero means none could be obtained; Usado is called only after the write
  // succeeds.
  int32_t numero = numerador_.Siguiente(a.periodo, a.fecha.mes);
  if (numero <= 0) {
    Rechaza(r, a.tc + " " + a.sucursal + "-" + a.numero + a.letra,
            "no se pudo obtener el número de asiento");
    return Estado::Fallido;
  }
  // The fiscal year is written only once per run; it joins ejercicios_ after a successful save, so
  // after a failed save it is written again next time.
  bool ejercicio = ejercicios_.contains(a.periodo);
  bool guardado = r.TodoONada([&] {
    if (!ejercicio && !Paso(r, [&] { return escritor_.Ejercicio(a.periodo); })) return false;
    for (size_t i = 0; i < a.lineas.size(); ++i)
      if (!Paso(r, [&] { return escritor_.Linea(a, i, numero); })) return false;
    return !ap || Paso(r, [&] { return escritor_.Aplica(*ap); });
  });
  if (!guardado) return Estado::Fallido;
  ejercicios_.insert(a.periodo);
  numerador_.Usado(a.periodo, a.fecha.mes, numero);
  return Estado::Escrito;
}

// A further record of the payment just converted: only its application.
void ConversionVentas::Continuacion(const Venta& v, RegistroEnCurso& r) {
  // Further records of a voucher that already existed are reported as existing too; Ninguno and
  // Fallido groups reject them.
  if (grupo_.estado == Estado::Existente) return r.YaExiste();
  if (grupo_.estado != Estado::Escrito) {
    Rechaza(r, v.Nombre(), "el cobro al que pertenece no se convirtió");
    return;
  }
  std::string motivo;
  std::optional<Aplicacion> ap = ArmaAplicacion(v, grupo_.cuentaCredito, motivo);
  // The reason is checked first because ArmaAplicacion returns nothing both when there is no
  // amount and when the amount is rejected.
  if (!motivo.empty()) return Rechaza(r, v.Nombre(), motivo);
  if (!ap) return r.Omite("sin importe aplicado");
  r.TodoONada([&] { return Paso(r, [&] { return escritor_.Aplica(*ap); }); });
}

std::string ConversionVentas::CuentaCliente(const Venta& v, std::string& motivo) {
  const std::string& codigo = v.Texto(kCliente);
  if (codigo.empty()) {
    std::string aux;
    // The consumer-final account is read from the configuration once and cached, even when it is
    // blank; the reason set next matters only when the returned account is empty.
    if (!consumidorFinal_)
      consumidorFinal_ = U::Trim(LeeConfiguracion(ctx_.db, "CUENTACONSUNMIDORFINAL", aux));
    motivo = "sin cuenta contable de consumidor final (CUENTACONSUNMIDORFINAL)";
    return *consumidorFinal_;
  }
  // NEWCOD.TXT is searched for each record; the reason tells apart a search that returned a value
  // (blank) from one that returned none.
  std::optional<std::string> cuenta = LeeNuevosCodigos(dir_, "CL", codigo);
  motivo = "sin cuenta contable para el cliente '" + codigo + "'" +
           (cuenta ? " en NEWCOD.TXT" : ": no existe NEWCOD.TXT");
  return cuenta.value_or("");
}

}  // namespace orba::comercial
