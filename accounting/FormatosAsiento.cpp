// Entry numbers, their formats and conversions, the check digit of an account code and the
// last day of a month.
#include "accounting/FormatosAsiento.h"

#include <fmt/format.h>

#include <cmath>

#include "accounting/Apoyo.h"
#include "accounting/Lbc_Asiento.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba {

std::string Ceros(int64_t v, int ancho) {
  // The sign is kept out of the padding: -5 at width 3 gives "-005"; 123 at width 8 gives
  // "00000123", and wider values are not cut.
  std::string digitos = fmt::format("{:0{}d}", v < 0 ? -v : v, ancho);
  return v < 0 ? "-" + digitos : digitos;
}

namespace {

// std::round sends halves away from zero (2.5 to 3), unlike EnteroLargo.
int64_t Redondea(double v) { return static_cast<int64_t>(std::round(v)); }

// The value as "converted to a number and back to text": "0000123" gives "123".
std::string ComoNumero(std::string_view texto) { return NumeroTexto(Val(texto)); }

bool EnteroEntre(std::string_view texto, int desde, int hasta) {
  std::string t = Utilidades::Trim(texto);
  // Digits only, no sign or point: "13" fails as a month, and "" and "1.5" fail too.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return false;
  double v = Val(t);
  return v >= desde && v <= hasta;
}

}  // namespace

std::string FormatoComprobante(const std::string& Sucursal, const std::string& Numero,
                               const std::string& Letra) {
  auto parte = [](const std::string& t, int ancho) {
    int64_t v = Redondea(Val(t));
    // A zero value, or text Val reads as 0, leaves its part empty: ("0", "123", "A") gives
    // "-00000123A".
    return v == 0 ? std::string() : Ceros(v, ancho);
  };
  return parte(Sucursal, 4) + "-" + parte(Numero, 8) + Utilidades::AnchoTexto(Letra, 1);
}

std::string Lbc_Asiento::FormatDisplayNroAsiento(const Valor& NroAsiento, const Fecha& Fecha) {
  // Month 3 and number "45" give "03-0000045"; a number that does not read throws.
  return Ceros(Fecha.mes, 2) + "-" + Ceros(EnteroLargo(NroAsiento.Texto()), 7);
}

std::string Lbc_Asiento::FormatNroAsiento(const std::string& Nro_Con_Formato) {
  size_t guion = Nro_Con_Formato.find('-');
  // The part after the first dash loses its zeros: "03-0000045" gives "45".
  return ComoNumero(guion == std::string::npos ? Nro_Con_Formato
                                               : Nro_Con_Formato.substr(guion + 1));
}

std::string Lbc_Asiento::FMTNroAsiento(const std::string& NroAsiento) {
  std::string t = Utilidades::Trim(Utilidades::QuitaCaracter(NroAsiento, '-'));
  // Texts under three characters come back unchanged; otherwise the first two are the month and
  // the rest is padded to seven, so "0345" gives "03-0000045".
  if (t.size() < 3) return NroAsiento;
  std::string mes = Utilidades::Trim(t.substr(0, 2));
  return mes + "-" + Ceros(Redondea(Val(Utilidades::Trim(t.substr(2)))), 7);
}

Valor Lbc_Asiento::EliminaCarNroAsiento(const std::string& QueAsiento, std::optional<int> Tipo,
                                        const std::string& CHar) {
  bool entero = Tipo && (*Tipo == 2 || *Tipo == 3);
  if (QueAsiento.empty()) return entero ? Valor(int64_t{0}) : Valor(std::string());
  std::string separador = CHar.empty() ? "-" : CHar;
  std::string valor = QueAsiento;
  // The separator is found regardless of case; both halves lose their zeros, so "03-0000045"
  // becomes "345", an integer for Tipo 2 or 3.
  size_t donde = BuscaSinCaso(QueAsiento, separador);
  if (donde != std::string::npos) {
    valor = ComoNumero(QueAsiento.substr(0, donde)) +
            ComoNumero(QueAsiento.substr(donde + separador.size()));
  }
  if (!entero) return Valor(valor);
  return Valor(int64_t{EnteroLargo(valor)});
}

int16_t Lbc_Asiento::CalculoDV(std::string_view Cuenta) {
  static constexpr int kPesos[] = {9, 7, 5, 3, 1};
  int64_t suma = 0;
  size_t i = 0;
  for (char c : Cuenta) {
    int digito = (c >= '0' && c <= '9') ? c - '0' : 0;
    // Weights 9,7,5,3,1 repeat along the code and non-digits weigh 0: "1234" sums 9+14+15+12 = 50,
    // while a sum of 1234 is cut to 12.
    suma += digito * kPesos[i++ % 5];
  }
  while (suma > 99) suma /= 10;
  return static_cast<int16_t>(suma);
}

int16_t Lbc_Asiento::UltimoDiaMes(const std::string& Mes, const std::string& Anio) {
  if (!EnteroEntre(Mes, 1, 12) || !EnteroEntre(Anio, 0, 9999)) return 0;
  std::string resto = "/" + Utilidades::Trim(Mes) + "/" + Utilidades::Trim(Anio);
  // The first day from 31 down that reads as a date wins, so a leap February gives 29; an invalid
  // month or year gives 0.
  for (int dia = 31; dia >= 28; --dia) {
    if (FechaDesdeDma(std::to_string(dia) + resto)) return static_cast<int16_t>(dia);
  }
  return 0;
}

}  // namespace orba
