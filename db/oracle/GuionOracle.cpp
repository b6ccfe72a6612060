// Cutting a script of the system into the pieces run one by one on Oracle.
#include <algorithm>

#include "db/oracle/Oracle.h"
#include "db/oracle/TextoOracle.h"
#include "util/Texto.h"
#include "util/Utilidades.h"

namespace orba::oracle {
namespace {

// The search ignores letter case and skips quoted text. The trailing blank makes "INSERT INTO"
// start a piece while "INSERT(" or "INSERTED" do not.
constexpr std::string_view kClaves[] = {"SET TRANSACTION", "COMMIT",       "ROLLBACK", "INSERT ",
                                        "DELETE ",         "UPDATE ",      "CREATE ",  "DROP ",
                                        "ALTER ",          "IF NOT EXIST", "IF EXIST", "GRANT "};

// Lines outside quotes joined by blanks; a line that is only "GO" becomes a blank.
std::string UneLineas(std::string_view s) {
  Comillas q(s);
  std::vector<std::string> lineas(1);
  for (size_t i = 0; i < s.size(); ++i) {
    bool salto = (s[i] == '\n' || s[i] == '\r') && !q.Dentro(i);
    if (!salto) {
      lineas.back() += s[i];
      continue;
    }
    // A CR LF pair counts as one break, so "a\r\nb" gives two lines, not three with an empty one
    // between them.
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    lineas.emplace_back();
  }
  std::string r;
  for (size_t i = 0; i < lineas.size(); ++i) {
    if (i) r += ' ';
    // The blank is added even for a dropped GO line, so each break leaves one blank: "A\nGO\nB"
    // gives "A  B".
    if (!IgualesSinCaso(Utilidades::Trim(lineas[i]), "GO")) r += lineas[i];
  }
  return r;
}

std::string Prepara(std::string_view guion) {
  std::string s = ReemplazaFuera(guion, "SET NOCOUNT ON", "");
  s = ReemplazaFuera(s, "SET NOCOUNT OFF", "");
  s = UneLineas(s);
  const std::pair<std::string_view, std::string_view> palabras[] = {
      {"BEGIN TRANSACTION", "SET TRANSACTION"}, {"BEGIN TRANS", "SET TRANSACTION"},
      {"COMMIT TRANSACTION", "COMMIT"},         {"COMMIT TRANS", "COMMIT"},
      {"ROLLBACK TRANSACTION", "ROLLBACK"},     {"ROLLBACK TRANS", "ROLLBACK"}};
  // Longer forms are replaced first. Replacing "BEGIN TRANS" first would turn "BEGIN TRANSACTION"
  // into "SET TRANSACTIONACTION".
  for (auto [de, a] : palabras) s = ReemplazaFuera(s, de, a);
  return s;
}

// Where statements start: each keyword outside quotes, at the start of a word.
std::vector<size_t> Cortes(const std::string& s) {
  Comillas q(s);
  std::vector<size_t> r;
  for (auto clave : kClaves) {
    // An occurrence is kept only where a word starts at it. FinPalabra returns p itself when p is
    // inside quotes, is not a word character or follows one.
    for (size_t p = BuscaFuera(s, clave); p != std::string::npos; p = BuscaFuera(s, clave, p + 1))
      if (q.FinPalabra(p) != p) r.push_back(p);
  }
  // Positions are collected one keyword at a time, so sorting restores their order in the text,
  // and unique drops repeats.
  std::sort(r.begin(), r.end());
  r.erase(std::unique(r.begin(), r.end()), r.end());
  return r;
}

TipoPieza Tipo(std::string_view t) {
  // A result of 0 means the keyword opens the trimmed piece, which is where the cut was made.
  if (BuscaSinCaso(t, "SET TRANSACTION") == 0) return TipoPieza::Comienza;
  if (BuscaSinCaso(t, "COMMIT") == 0) return TipoPieza::Confirma;
  if (BuscaSinCaso(t, "ROLLBACK") == 0) return TipoPieza::Deshace;
  return TipoPieza::Sentencia;
}

}  // namespace

std::vector<Pieza> DivideGuionOracle(std::string_view guion) {
  std::string s = Prepara(guion);
  std::vector<size_t> cortes = Cortes(s);
  std::vector<Pieza> r;
  for (size_t i = 0; i < cortes.size(); ++i) {
    // Text before the first keyword belongs to no piece and is dropped. Each piece runs to the
    // next cut or to the end of the script.
    size_t fin = i + 1 < cortes.size() ? cortes[i + 1] : s.size();
    std::string texto = Utilidades::Trim(std::string_view(s).substr(cortes[i], fin - cortes[i]));
    r.push_back({Tipo(texto), texto});
  }
  return r;
}

std::string FiltraSentenciaOracle(std::string_view sentencia) {
  // The words are matched anywhere in the statement, not only at its start.
  if (ContieneSinCaso(sentencia, "SET NOCOUNT") || ContieneSinCaso(sentencia, "IF NOT EXIST"))
    return "";
  return std::string(sentencia);
}

}  // namespace orba::oracle
